#pragma once

#include "cp932.h"

#include <string>
#include <string_view>

namespace zettori {

// The line rules of the program's files, which the boxes' own forms (box_lines.h) keep.

// The bytes a text takes in a file: the text in code page 932, its own line ends unchanged, then
// CR LF.
EncodedText PrintLine(std::u16string_view text);

// Every line of a file's bytes, each followed by CR LF. A line ends at CR LF or at a lone CR; a
// lone LF belongs to its line, and a last line without a line end still counts as a line.
std::u16string ReadAllLines(std::string_view fileBytes);

} // namespace zettori
