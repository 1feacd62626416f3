#pragma once

#include "text/cp932.h"

#include <string_view>
#include <vector>

namespace zettori {

// What one pass of conversion does with line breaks.
enum class LineBreaks {
    AsCharacters, // CR, LF and the separators are characters like any other
    OfTheBox,     // turned into those of a multi-line box when read, and back when written
};

// Whether bytes end with a line end of their own, CR LF or a lone CR; a CR is never a trail
// byte, so their last CR is the text's.
bool endsWithLineEnd(std::string_view bytes);

// decodeCp932 of bytes with the breaks of the box, CR LF and a lone CR each as one LF, written at
// out, which has room for bytes.size() units; returns the end.
char16_t* decodeBoxLinesInto(std::string_view bytes, char16_t* out);

// decodeCp932 of bytes, appended to text; with the breaks of the box, CR LF and a lone CR each
// become one LF.
void appendDecodedCp932(std::string_view bytes, std::u16string& text, LineBreaks breaks);

// encodeCp932 of text, appended to encoded. Breaks of the box: each U+2029 PARAGRAPH SEPARATOR
// and U+2028 LINE SEPARATOR becomes CR LF.
void appendEncodedCp932(std::u16string_view text, EncodedText& encoded, LineBreaks breaks);

} // namespace zettori
