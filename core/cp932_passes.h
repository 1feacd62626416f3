#pragma once

#include "cp932.h"

#include <string_view>
#include <vector>

namespace zettori {

// What one pass of conversion does with line breaks.
enum class LineBreaks {
    AsCharacters, // CR, LF and the separators are characters like any other
    OfTheBox,     // turned into those of a multi-line box when read, and back when written
};

// decodeCp932 of bytes, written at out, which has room for bytes.size() units; returns the end.
// Breaks of the box: CR LF and a lone CR each become one LF.
char16_t* decodeCp932Into(std::string_view bytes, char16_t* out, LineBreaks breaks);

// encodeCp932 of text, appended to encoded. Breaks of the box: each U+2029 PARAGRAPH SEPARATOR
// and U+2028 LINE SEPARATOR becomes CR LF.
void appendEncodedCp932(std::u16string_view text, EncodedText& encoded, LineBreaks breaks);

} // namespace zettori
