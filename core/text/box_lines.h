#pragma once

#include "text/cp932.h"

#include <string_view>

namespace zettori {

// A file's lines as a multi-line box takes them: the bytes read as code page 932, as
// decodeCp932 reads them, with every CR LF and every lone CR written as one LF, a lone LF kept,
// and one LF more when the bytes are not empty and do not end with a line end (CR LF or a lone
// CR) of their own, so that the box holds the file's lines, each ended by one LF.
// Writes at most fileBytes.size() + 1 units at out and returns the end of them.
char16_t* writeBoxLines(std::string_view fileBytes, char16_t* out);

// A box's raw text, its blocks separated by U+2029 PARAGRAPH SEPARATOR and its soft breaks
// U+2028 LINE SEPARATOR, as a file holds it: each of those two as CR LF, everything else as
// encodeCp932 writes it, then CR LF, as every text the program writes ends. Each character that
// code page 932 cannot hold is reported at its offset in boxText.
EncodedText encodeBoxText(std::u16string_view boxText);

} // namespace zettori
