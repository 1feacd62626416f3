/*
 * Converts between file bytes and box text, adding the final line end each side expects.
 */
#include "text/box_lines.h"

#include "text/cp932_passes.h"

namespace zettori {

char16_t* writeBoxLines(std::string_view fileBytes, char16_t* out) {
    char16_t* end = decodeBoxLinesInto(fileBytes, out);
    // A lone LF is no line end here, so "a\n" becomes "a\n\n".
    if (!fileBytes.empty() && !endsWithLineEnd(fileBytes)) {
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
