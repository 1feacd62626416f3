// Both builds, iconv's and Windows' converter, must read and write exactly the same bytes. The
// digest covers every character of the Basic Multilingual Plane, a few beyond it, every single
// byte and every lead byte with every trail byte; a difference between the platforms changes it.
// The table of every cell (cp932_cells.txt) says which cell changed.
#include "cp932_cells.h"
#include "text/cp932.h"
#include "text/platform/codepage.h"
#include "text/platform/cp932_bytes.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace zettori {
namespace {

// A running hash in which order counts but the borders between calls do not: adding "ab" equals
// adding "a" and then "b". Callers that need such a border must add a mark of their own.
class Digest {
public:
    void add(std::string_view bytes) {
        for (const char byte : bytes) {
            // Where char is signed, a byte from 0x80 up would widen with its high bits set and
            // change the value, hence the cast. The product wraps at 64 bits, as the hash
            // requires.
            m_value = (m_value ^ static_cast<unsigned char>(byte)) * 0x100000001B3u;
        }
    }
    void add(std::u16string_view text) {
        for (const char16_t unit : text) {
            // The low byte goes first whatever the machine's byte order: U+3042 is added as 42 30.
            add(std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
        }
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 0xCBF29CE484222325u; // FNV-1a
};

std::uint64_t writingDigest() {
    std::u16string everyCharacter;
    // The counter is wider than 16 bits because a char16_t could never pass 0xFFFF and the loop
    // would not end.
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        everyCharacter.push_back(static_cast<char16_t>(c));
        // Keeps neighbours apart: without it U+DBFF and U+DC00 would stand side by side and be
        // read as one surrogate pair.
        everyCharacter.push_back(u'\n');
    }
    everyCharacter += u"😀\n𠮷\n\U0010FFFF\n";
    const EncodedText encoded = encodeCp932(everyCharacter);
    Digest digest;
    digest.add(encoded.bytes);
    for (const UnencodableCharacter& character : encoded.unencodable) {
        // The bytes alone cannot tell a real question mark from the one written for an unencodable
        // character, so the list of those goes in as well.
        digest.add(std::to_string(character.offset) + ':' + std::to_string(character.codePoint));
    }
    return digest.value();
}

std::uint64_t readingDigest() {
    Digest digest;
    for (int b = 0; b < 256; ++b) {
        digest.add(decodeCp932(std::string(1, static_cast<char>(b))));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            digest.add(decodeCp932(std::string{static_cast<char>(lead), static_cast<char>(trail)}));
            // Two bytes may read as one unit or as two; the mark keeps a unit from moving between
            // neighbouring results unnoticed.
            digest.add(u"|");
        }
    }
    return digest.value();
}

constexpr char16_t kNoCharacter = u'\uFFFD';

// Stops at the first character that is no hex digit, and gives 0 if there is none at the start. A
// "0x" prefix is not understood.
unsigned hexNumber(std::string_view digits) {
    unsigned value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

// The committed table: what each single byte and each two bytes read as, and the characters
// written otherwise than as the one cell that reads as them.
struct CellTable {
    std::array<char16_t, 256> singleBytes{};
    std::map<unsigned, char16_t> twoBytes; // by lead * 256 + trail; left out: no character
    std::map<char16_t, unsigned> writtenOtherwise;

    // A cell left out of the map and one listed as U+FFFD give the same answer. Lead 8A and trail
    // BF are looked up as 0x8ABF.
    char16_t readingOf(unsigned lead, unsigned trail) const {
        const auto found = twoBytes.find(lead << 8 | trail);
        return found == twoBytes.end() ? kNoCharacter : found->second;
    }
};

// Reading rows come first and need no switch, so "[reading]" is skipped like a comment;
// "[writing]" changes the meaning of all rows after it.
CellTable parseCellTable() {
    CellTable table;
    bool writing = false;
    for (std::string_view rest = kCp932Cells; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        // The last line may lack its LF, and remove_prefix must not be asked for more than is
        // left.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        if (line.empty() || line.front() == '#' || line == "[reading]") {
            continue;
        }
        if (line == "[writing]") {
            writing = true;
            continue;
        }
        const std::string_view label = line.substr(0, line.find(':'));
        if (writing) {
            table.writtenOtherwise[static_cast<char16_t>(hexNumber(label))] =
                hexNumber(line.substr(label.size() + 2));
            continue;
        }
        const unsigned first = hexNumber(label);
        for (unsigned i = 0; i < 16; ++i) {
            // Each row holds 16 readings of four digits, five columns apart, after the label, its
            // colon and one more column. With the label 8140, cell 8140 is at column 6 and cell
            // 8141 at column 11.
            const auto character =
                static_cast<char16_t>(hexNumber(line.substr(label.size() + 2 + 5 * i, 4)));
            // The label's length alone tells the two kinds of row apart. A two-digit label must be
            // F0 at most, since the array is indexed without a check.
            if (label.size() == 2) {
                table.singleBytes[first + i] = character;
            } else {
                table.twoBytes[first + i] = character;
            }
        }
    }
    return table;
}

std::string hex(unsigned value, int width) {
    char text[16];
    std::snprintf(text, sizeof(text), "%0*X", width, value);
    return text;
}

std::string hexOf(std::u16string_view text) {
    std::string result;
    for (const char16_t unit : text) {
        if (!result.empty()) {
            result += ' ';
        }
        result += hex(unit, 4);
    }
    return result;
}

std::string hexOf(std::string_view bytes) {
    std::string result;
    for (const char byte : bytes) {
        // Without the cast a negative char would print as eight digits, such as FFFFFF8A.
        result += hex(static_cast<unsigned char>(byte), 2);
    }
    return result;
}

// A line for each cell that reads otherwise than the table says, the first few of them.
class Differences {
public:
    void add(const std::string& what, const std::string& now, const std::string& table) {
        // Counts every difference but keeps the text of the first 20, so a wholly wrong converter
        // still gives a readable message with the true total.
        if (m_count++ < 20) {
            m_lines += what + ": now " + now + ", the table says " + table + '\n';
        }
    }
    bool empty() const { return m_count == 0; }
    std::string text() const { return m_lines + std::to_string(m_count) + " in all\n"; }

private:
    std::string m_lines;
    int m_count = 0;
};

Differences readingDifferences(const CellTable& table) {
    Differences differences;
    for (unsigned b = 0; b < 256; ++b) {
        const std::u16string now = decodeCp932(std::string(1, static_cast<char>(b)));
        const std::u16string expected(1, table.singleBytes[b]);
        if (now != expected) {
            differences.add(hex(b, 2), hexOf(now), hexOf(expected));
        }
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        // Other bytes in this range are characters by themselves, which the loop above has
        // compared already.
        if (!isLeadByte(static_cast<unsigned char>(lead))) {
            continue;
        }
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::u16string now =
                decodeCp932(std::string{static_cast<char>(lead), static_cast<char>(trail)});
            const char16_t character = table.readingOf(lead, trail);
            // A pair without a character reads as U+FFFD for the lead, and the trail is then read
            // again on its own. If 85 40 is not in the table, the expected text is FFFD 0040.
            const std::u16string expected =
                character == kNoCharacter ? std::u16string{kNoCharacter, table.singleBytes[trail]}
                                          : std::u16string(1, character);
            if (now != expected) {
                differences.add(hex(lead, 2) + hex(trail, 2), hexOf(now), hexOf(expected));
            }
        }
    }
    return differences;
}

// The cells that read as each character.
std::map<char16_t, std::vector<unsigned>> cellsReadingAs(const CellTable& table) {
    std::map<char16_t, std::vector<unsigned>> cells;
    for (unsigned b = 0; b < 256; ++b) {
        // U+FFFD stands for "no character" here, so it must not count as something that a cell can
        // write.
        if (table.singleBytes[b] != kNoCharacter) {
            cells[table.singleBytes[b]].push_back(b);
        }
    }
    for (const auto& [cell, character] : table.twoBytes) {
        if (character != kNoCharacter) {
            cells[character].push_back(cell);
        }
    }
    return cells;
}

std::string bytesOfCell(unsigned cell) {
    return cell > 0xFF ? std::string{static_cast<char>(cell >> 8), static_cast<char>(cell)}
                       : std::string(1, static_cast<char>(cell));
}

// The expected bytes are chosen in three steps: an entry in writtenOtherwise wins, then the only
// cell that reads as the character, and otherwise "?" with the character reported at offset 0.
// Surrogates are tried singly here, as each call encodes one unit.
Differences writingDifferences(const CellTable& table) {
    const auto readers = cellsReadingAs(table);
    Differences differences;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const auto character = static_cast<char16_t>(c);
        const EncodedText now = encodeCp932(std::u16string_view(&character, 1));
        EncodedText expected{"?", {{0, c}}};
        if (const auto listed = table.writtenOtherwise.find(character);
            listed != table.writtenOtherwise.end()) {
            expected = {bytesOfCell(listed->second), {}};
        } else if (const auto found = readers.find(character); found != readers.end()) {
            // With several cells and no entry in writtenOtherwise the table gives no answer, so
            // the table itself fails the test and the loop goes on.
            if (found->second.size() != 1) {
                ADD_FAILURE() << "the table leaves out which cell U+" << hex(c, 4)
                              << " is written as";
                continue;
            }
            expected = {bytesOfCell(found->second.front()), {}};
        }
        if (now.bytes != expected.bytes || now.unencodable != expected.unencodable) {
            const auto shown = [](const EncodedText& written) {
                return written.unencodable.empty() ? hexOf(written.bytes) : "? (unencodable)";
            };
            differences.add(std::string("U+").append(hex(c, 4)), shown(now), shown(expected));
        }
    }
    return differences;
}

TEST(Cp932Digest, WritingIsTheSameOnEveryPlatform) {
    const Differences differences = writingDifferences(parseCellTable());
    EXPECT_TRUE(differences.empty()) << differences.text();
    // Also covers what the table cannot hold: characters beyond U+FFFF and the encoding of one
    // long text. An intended change of mapping needs both the table and this number updated.
    EXPECT_EQ(writingDigest(), 4873983111297098886u);
}

TEST(Cp932Digest, ReadingIsTheSameOnEveryPlatform) {
    // The table comes first because it names the cells; the digest below gives only a number, but
    // also takes in pairs whose first byte is no lead byte.
    const Differences differences = readingDifferences(parseCellTable());
    EXPECT_TRUE(differences.empty()) << differences.text();
    EXPECT_EQ(readingDigest(), 17663345681954465723u);
}

} // namespace
} // namespace zettori
