#include "text_lines.h"

#include "cp932_passes.h"

namespace zettori {

EncodedText PrintLine(std::u16string_view text) {
    EncodedText line = encodeCp932(text);
    line.bytes.append("\r\n");
    return line;
}

std::u16string ReadAllLines(std::string_view fileBytes) {
    std::u16string lines;
    appendDecodedCp932(fileBytes, lines, LineBreaks::OfLines);
    if (!fileBytes.empty() && !endsWithLineEnd(fileBytes)) {
        lines.append(u"\r\n");
    }
    return lines;
}

} // namespace zettori
