#include "box_lines.h"

#include "cp932_passes.h"

namespace zettori {

char16_t* writeBoxLines(std::string_view fileBytes, char16_t* out) {
    char16_t* end = decodeCp932Into(fileBytes, out, LineBreaks::OfTheBox);
    // A CR is never a trail byte, so a last CR byte is the text's last line end.
    if (!fileBytes.empty() && !fileBytes.ends_with('\r') && !fileBytes.ends_with("\r\n")) {
        *end++ = u'\n';
    }
    return end;
}

EncodedText encodeBoxText(std::u16string_view boxText) {
    EncodedText encoded;
    appendEncodedCp932(boxText, encoded, LineBreaks::OfTheBox);
    encoded.bytes.append("\r\n");
    return encoded;
}

} // namespace zettori
