// Every line that ReadAllLines gives ends with CR LF, and no CR stands anywhere else; a box is
// given the same lines with LF, in one pass.
#include "box_lines.h"
#include "text_lines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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
    if (size > 0 && lines.empty()) {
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
