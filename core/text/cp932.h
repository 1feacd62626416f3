#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zettori {

// A character of a text that code page 932 cannot hold, and where it stands in that text.
struct UnencodableCharacter {
    std::size_t offset; // in UTF-16 code units from the start of the text
    char32_t codePoint; // a lone surrogate is reported as itself

    bool operator==(const UnencodableCharacter&) const = default;
};

struct EncodedText {
    std::string bytes;
    std::vector<UnencodableCharacter> unencodable;
};

// Code page 932 as Windows reads it. Bytes that make no character read as U+FFFD, one for each
// byte that cannot start a character, and reading goes on with the next byte.
std::u16string decodeCp932(std::string_view bytes);

// decodeCp932, appended to text.
void appendDecodedCp932(std::string_view bytes, std::u16string& text);

// Writes each character that code page 932 cannot hold as one "?" and reports it.
EncodedText encodeCp932(std::u16string_view text);

} // namespace zettori
