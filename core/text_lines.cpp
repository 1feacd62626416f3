#include "text_lines.h"

#include "platform/atomic_replace.h"
#include "platform/file_io.h"

namespace zettori {

EncodedText PrintLine(std::u16string_view text) {
    EncodedText line = encodeCp932(text);
    line.bytes.append("\r\n");
    return line;
}

std::u16string ReadAllLines(std::string_view fileBytes) {
    const std::u16string text = decodeCp932(fileBytes);
    std::u16string lines;
    lines.reserve(text.size() + text.size() / 32 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            lines.push_back(text[i]);
            continue;
        }
        lines.append(u"\r\n");
        if (i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
    }
    if (!lines.empty() && !lines.ends_with(u"\r\n")) {
        lines.append(u"\r\n");
    }
    return lines;
}

void writeLineFile(const std::filesystem::path& path, std::u16string_view text) {
    platform::replaceFileAtomically(path, PrintLine(text).bytes);
}

std::u16string readLinesOfFile(const std::filesystem::path& path) {
    return ReadAllLines(platform::readFile(path));
}

} // namespace zettori
