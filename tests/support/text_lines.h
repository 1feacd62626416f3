#pragma once

#include "text/cp932.h"

#include <string>
#include <string_view>

// The line rules of the program's files, written out plainly as the reference that the box's
// one-pass forms (box_lines.h) are held to.
namespace zettori {

// The bytes a text takes in a file: the text in code page 932, its own line ends unchanged, then
// CR LF.
inline EncodedText PrintLine(std::u16string_view text) {
    EncodedText line = encodeCp932(text);
    line.bytes.append("\r\n");
    return line;
}

// Every line of a file's bytes, each followed by CR LF. A line ends at CR LF or at a lone CR; a
// lone LF belongs to its line, and a last line without a line end still counts as a line.
inline std::u16string ReadAllLines(std::string_view fileBytes) {
    const std::u16string text = decodeCp932(fileBytes);
    std::u16string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        lines.push_back(text[i]);
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) {
            lines.push_back(u'\n');
        }
    }
    if (!lines.empty() && !lines.ends_with(u"\r\n")) {
        lines.append(u"\r\n");
    }
    return lines;
}

} // namespace zettori
