// ReadAllLines gives the text the bytes read as with every line ended by CR LF, a lone CR too:
// every line ends with CR LF, and no CR stands anywhere else. A box is given the same lines with
// LF, in one pass.
#include "box_lines.h"
#include "cp932.h"
#include "text_lines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The text, with CR LF for each lone CR and at the end of a last line that has no line end.
std::u16string withLinesEnded(std::u16string_view text) {
    std::u16string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        lines.push_back(text[i]);
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) {
            lines.push_back(u'\n');
        }
    }
    if (!lines.empty() && !lines.ends_with(u"\r\n")) {
        lines += u"\r\n";
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string lines = zettori::ReadAllLines(bytes);
    if (!lines.empty() && !lines.ends_with(u"\r\n")) {
        std::abort();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == u'\r' && (i + 1 == lines.size() || lines[i + 1] != u'\n')) {
            std::abort();
        }
    }
    if ((size > 0 && lines.empty()) || lines != withLinesEnded(zettori::decodeCp932(bytes))) {
        std::abort();
    }
    std::u16string box(size + 1, u'\0');
    box.resize(static_cast<std::size_t>(zettori::writeBoxLines(bytes, box.data()) - box.data()));
    std::u16string withLineFeeds = lines;
    std::erase(withLineFeeds, u'\r'); // every CR stands before an LF
    if (box != withLineFeeds) {
        std::abort();
    }
    return 0;
}
