#pragma once

#include <array>
#include <cstdint>

namespace zettori {

namespace platform {
class CodePage932;
}

// What every cell of code page 932 reads as: the system's converter asked once about each, and
// the program's own rules where the converter refuses.
struct Cp932DecodeTable {
    explicit Cp932DecodeTable(platform::CodePage932& system);

    // What each byte reads as on its own; a lead byte alone reads as U+FFFD.
    std::array<char16_t, 256> singleBytes;
    // What a byte followed by another reads as, by the two: for a lead byte, its cell with the
    // next, or U+FFFD where the two make no character, and the byte after the lead byte is then
    // read again; any other byte reads as itself alone whatever comes next. So a character is
    // looked up the same way whichever kind it is.
    std::array<std::array<char16_t, 256>, 256> withNextByte;
};

// The cell each character of the Basic Multilingual Plane is written as, from the same two
// sources: a single byte as itself, a lead byte and a trail byte as lead * 256 + trail.
struct Cp932EncodeTable {
    Cp932EncodeTable(platform::CodePage932& system, const Cp932DecodeTable& reading);

    // No lead byte is FF, so this is no cell: code page 932 cannot hold the character.
    static constexpr std::uint16_t kNoCell = 0xFFFF;
    std::array<std::uint16_t, 0x10000> cells;
};

// The tables, each made at the first conversion in its direction and never changed after.
const Cp932DecodeTable& cp932DecodeTable();
const Cp932EncodeTable& cp932EncodeTable();

} // namespace zettori
