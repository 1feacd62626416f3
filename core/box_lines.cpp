#include "box_lines.h"

#include "text_lines.h"

namespace zettori {

namespace {

bool isBoxLineBreak(char16_t c) {
    return c == u'\u2029' || c == u'\u2028';
}

} // namespace

char16_t* writeBoxLines(std::string_view fileBytes, char16_t* out) {
    const std::u16string lines = ReadAllLines(fileBytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == u'\r' && i + 1 < lines.size() && lines[i + 1] == u'\n') {
            continue;
        }
        *out++ = lines[i] == u'\r' ? u'\n' : lines[i];
    }
    return out;
}

EncodedText encodeBoxText(std::u16string_view boxText) {
    EncodedText encoded;
    for (std::size_t start = 0;;) {
        std::size_t end = start;
        while (end < boxText.size() && !isBoxLineBreak(boxText[end])) {
            ++end;
        }
        EncodedText line = encodeCp932(boxText.substr(start, end - start));
        encoded.bytes += line.bytes;
        for (UnencodableCharacter character : line.unencodable) {
            character.offset += start;
            encoded.unencodable.push_back(character);
        }
        encoded.bytes += "\r\n";
        if (end == boxText.size()) {
            return encoded;
        }
        start = end + 1;
    }
}

} // namespace zettori
