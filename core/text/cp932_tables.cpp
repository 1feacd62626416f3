#include "text/cp932_tables.h"

#include "text/platform/codepage.h"
#include "text/platform/cp932_bytes.h"
#include "text/utf16.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zettori {

namespace {

// Single bytes that Windows reads as characters of their own but iconv refuses; they must come
// back as the same byte when written, so both directions handle them here.
struct SingleByteCell {
    unsigned char byte;
    char16_t character;
};
constexpr std::array<SingleByteCell, 5> kSingleByteCells{{
    {0x80, u'\u0080'},
    {0xA0, u'\uF8F0'},
    {0xFD, u'\uF8F1'},
    {0xFE, u'\uF8F2'},
    {0xFF, u'\uF8F3'},
}};

// Characters that Japanese input outside Windows produces where code page 932 holds a look-alike.
struct LookAlike {
    char16_t character;
    std::uint16_t cell;
};
constexpr std::array<LookAlike, 9> kLookAlikes{{
    {u'\u301C', 0x8160}, // WAVE DASH
    {u'\u2016', 0x8161}, // DOUBLE VERTICAL LINE
    {u'\u2212', 0x817C}, // MINUS SIGN
    {u'\u00A2', 0x8191}, // CENT SIGN
    {u'\u00A3', 0x8192}, // POUND SIGN
    {u'\u00AC', 0x81CA}, // NOT SIGN
    {u'\u2014', 0x815C}, // EM DASH
    {u'\u00A5', 0x5C},   // YEN SIGN
    {u'\u203E', 0x7E},   // OVERLINE
}};

// The one character the system reads the bytes of one cell as, if it reads them whole as one.
std::optional<char16_t> readCell(platform::CodePage932& system, std::string_view bytes) {
    std::u16string text;
    if (system.decode(bytes, text) == bytes.size() && text.size() == 1) {
        return text.front();
    }
    return std::nullopt;
}

// What the system reads cells of one length as, all asked at once: it stops at each cell it
// refuses, which then reads as nothing, and the rest is asked again after it.
std::vector<std::optional<char16_t>> readCells(platform::CodePage932& system,
                                               std::string_view bytes, std::size_t length) {
    std::vector<std::optional<char16_t>> characters(bytes.size() / length);
    std::u16string text;
    for (std::size_t cell = 0; cell < characters.size();) {
        text.clear();
        const std::size_t used = system.decode(bytes.substr(length * cell), text);
        // Each defined cell is one character, so the count shows whether whole cells were read;
        // if not, the first is asked alone.
        if (used != length * text.size()) {
            characters[cell] = readCell(system, bytes.substr(length * cell, length));
            ++cell;
            continue;
        }
        std::copy(text.begin(), text.end(), characters.begin() + static_cast<std::ptrdiff_t>(cell));
        cell += text.size() + 1; // past the refused one, or the end
    }
    return characters;
}

std::optional<char16_t> singleByteCell(unsigned char b) {
    for (const SingleByteCell& cell : kSingleByteCells) {
        if (cell.byte == b) {
            return cell.character;
        }
    }
    return std::nullopt;
}

// A lead byte is asked on its own, since the system would read it with the next byte.
void readSingleBytes(platform::CodePage932& system, std::array<char16_t, 256>& singleBytes) {
    std::string others;
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (isLeadByte(byte)) {
            singleBytes[b] = readCell(system, std::string(1, static_cast<char>(byte)))
                                 .value_or(kReplacementCharacter);
        } else {
            others.push_back(static_cast<char>(byte));
        }
    }
    const auto characters = readCells(system, others, 1);
    for (std::size_t i = 0; i < others.size(); ++i) {
        const auto b = static_cast<unsigned char>(others[i]);
        singleBytes[b] = characters[i].value_or(singleByteCell(b).value_or(kReplacementCharacter));
    }
}

void readRow(platform::CodePage932& system, unsigned char lead, std::array<char16_t, 256>& row) {
    std::string trails;
    std::string bytes;
    for (unsigned trail = 0; trail < 256; ++trail) {
        if (isTrailByte(static_cast<unsigned char>(trail))) {
            trails.push_back(static_cast<char>(trail));
            bytes += {static_cast<char>(lead), static_cast<char>(trail)};
        }
    }
    row.fill(kReplacementCharacter);
    const auto characters = readCells(system, bytes, 2);
    for (std::size_t i = 0; i < trails.size(); ++i) {
        row[static_cast<unsigned char>(trails[i])] = characters[i].value_or(kReplacementCharacter);
    }
}

std::optional<std::uint16_t> fixedCell(char16_t c) {
    for (const SingleByteCell& cell : kSingleByteCells) {
        if (cell.character == c) {
            return cell.byte;
        }
    }
    for (const LookAlike& lookAlike : kLookAlikes) {
        if (lookAlike.character == c) {
            return lookAlike.cell;
        }
    }
    return std::nullopt;
}

// The characters code page 932 may hold: those with cells of this program's own, which a
// system may refuse and so come first, then every character some cell reads as. Without
// best-fit substitutes a system writes no character that no cell reads as.
std::u16string writableCandidates(const Cp932DecodeTable& reading) {
    std::bitset<0x10000> seen;
    std::u16string candidates;
    const auto add = [&](char16_t c) {
        if (c != kReplacementCharacter && !seen[c]) {
            seen[c] = true;
            candidates.push_back(c);
        }
    };
    for (const SingleByteCell& cell : kSingleByteCells) {
        add(cell.character);
    }
    for (const LookAlike& lookAlike : kLookAlikes) {
        add(lookAlike.character);
    }
    for (const char16_t c : reading.singleBytes) {
        add(c);
    }
    for (const auto& row : reading.withNextByte) {
        for (const char16_t c : row) {
            add(c);
        }
    }
    return candidates;
}

// Splits the bytes written for several characters into one cell a character, if they are that.
bool splitIntoCells(std::string_view bytes, std::u16string_view characters,
                    std::array<std::uint16_t, 0x10000>& cells) {
    std::size_t pos = 0;
    for (const char16_t c : characters) {
        if (pos == bytes.size()) {
            return false;
        }
        const auto first = static_cast<unsigned char>(bytes[pos]);
        if (!isLeadByte(first)) {
            cells[c] = first;
            ++pos;
        } else if (pos + 1 < bytes.size()) {
            cells[c] =
                static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(bytes[pos + 1]));
            pos += 2;
        } else {
            return false;
        }
    }
    return pos == bytes.size();
}

// The cell of a character asked alone, the program's own where the system refuses it, or none.
void writeAlone(platform::CodePage932& system, char16_t c,
                std::array<std::uint16_t, 0x10000>& cells) {
    std::string bytes;
    if (system.encode(std::u16string_view(&c, 1), bytes) == 1 &&
        splitIntoCells(bytes, std::u16string_view(&c, 1), cells)) {
        return;
    }
    cells[c] = fixedCell(c).value_or(Cp932EncodeTable::kNoCell);
}

} // namespace

Cp932DecodeTable::Cp932DecodeTable(platform::CodePage932& system) {
    readSingleBytes(system, singleBytes);
    for (unsigned first = 0; first < 0x100; ++first) {
        if (isLeadByte(static_cast<unsigned char>(first))) {
            readRow(system, static_cast<unsigned char>(first), withNextByte[first]);
        } else {
            withNextByte[first].fill(singleBytes[first]);
        }
    }
}

// Asks about all candidates at once; the system stops at each character it refuses, which then
// takes a cell of this program's own or none, and the rest is asked again after it.
Cp932EncodeTable::Cp932EncodeTable(platform::CodePage932& system, const Cp932DecodeTable& reading) {
    cells.fill(kNoCell);
    const std::u16string candidates = writableCandidates(reading);
    for (std::size_t pos = 0; pos < candidates.size();) {
        std::string bytes;
        const std::u16string_view rest = std::u16string_view(candidates).substr(pos);
        const std::size_t written = system.encode(rest, bytes);
        if (!splitIntoCells(bytes, rest.substr(0, written), cells)) {
            for (const char16_t c : rest.substr(0, written)) {
                writeAlone(system, c, cells);
            }
        }
        pos += written;
        if (pos < candidates.size()) {
            cells[candidates[pos]] = fixedCell(candidates[pos]).value_or(kNoCell);
            ++pos;
        }
    }
}

const Cp932DecodeTable& cp932DecodeTable() {
    static const Cp932DecodeTable table = [] {
        platform::CodePage932 system;
        return Cp932DecodeTable(system);
    }();
    return table;
}

const Cp932EncodeTable& cp932EncodeTable() {
    static const Cp932EncodeTable table = [] {
        platform::CodePage932 system;
        return Cp932EncodeTable(system, cp932DecodeTable());
    }();
    return table;
}

} // namespace zettori
