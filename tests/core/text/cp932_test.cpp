#include "text/cp932.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zettori {
namespace {

struct Cell {
    std::u16string text;
    std::string bytes;
};

// Characters and the exact bytes both platforms must write for them.
const Cell kCells[] = {
    {u"A~\\", "A~\\"},
    {u"ｱﾟ｡", "\xB1\xDF\xA1"},      // half-width katakana: one byte each
    {u"漢字", "\x8A\xBF\x8E\x9A"}, // kanji: two bytes each
    {u"【】☆", "\x81\x79\x81\x7A\x81\x99"},
    {u"\u3000", "\x81\x40"},
    {u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", "\x80\xA0\xFD\xFE\xFF"}, // single bytes Windows reads
    {u"\uE000\uE757", "\xF0\x40\xF9\xFC"},                       // user-defined area
    {u"\u2460\u2160", "\x87\x40\x87\x54"},                       // the 0x87 row wins over FA to FC
    {u"\u2235\u222A\uFFE2", "\x81\xE6\x81\xBE\x81\xCA"}, // standard cells win over 0x87 and FA
    {u"\u2170\u7E8A", "\xFA\x40\xFA\x5C"},               // FA to FC win over ED and EE
    {u"\uFF5E\u2225\uFF0D\uFFE0\uFFE1\u2015", "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\x5C"},
};

TEST(Cp932, WritesEachCharacterAsItsCell) {
    for (const Cell& cell : kCells) {
        const EncodedText encoded = encodeCp932(cell.text);
        EXPECT_EQ(encoded.bytes, cell.bytes);
        EXPECT_TRUE(encoded.unencodable.empty());
    }
}

TEST(Cp932, WritesLookAlikesAsTheirCodePageCells) {
    const EncodedText encoded =
        encodeCp932(u"\u301C\u2016\u2212\u00A2\u00A3\u00AC\u2014\u00A5\u203E");
    EXPECT_EQ(encoded.bytes, "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C\x5C\x7E");
    EXPECT_TRUE(encoded.unencodable.empty());
}

TEST(Cp932, WritesQuestionMarksForWhatItCannotHoldAndReportsEach) {
    // é stays unencodable rather than becoming e; a surrogate pair is one character.
    const std::u16string text = u"aé😀b\xD800x\xDC00𠮷";
    const EncodedText encoded = encodeCp932(text);
    EXPECT_EQ(encoded.bytes, "a??b?x??");
    const std::vector<UnencodableCharacter> expected{
        {1, U'é'}, {2, U'😀'}, {5, 0xD800}, {7, 0xDC00}, {8, U'𠮷'}};
    EXPECT_EQ(encoded.unencodable, expected);
}

TEST(Cp932, ReadsBackEveryCellItWrites) {
    for (const Cell& cell : kCells) {
        EXPECT_EQ(decodeCp932(cell.bytes), cell.text);
    }
}

// The rows where one character has several cells; elsewhere each cell writes back as itself.
bool isDuplicateRow(unsigned lead) {
    return lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA;
}

TEST(Cp932, ReadsEveryTwoByteCellAndWritesItBack) {
    int cells = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0) {
            continue;
        }
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) {
                continue;
            }
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = decodeCp932(bytes);
            if (text.front() == u'\uFFFD') {
                EXPECT_EQ(text.substr(1), decodeCp932(bytes.substr(1))) << lead << ' ' << trail;
                continue;
            }
            ++cells;
            ASSERT_EQ(text.size(), 1u) << lead << ' ' << trail;
            const std::string written = encodeCp932(text).bytes;
            EXPECT_EQ(decodeCp932(written), text);
            if (!isDuplicateRow(lead)) {
                EXPECT_EQ(written, bytes) << lead << ' ' << trail;
            }
        }
    }
    EXPECT_EQ(cells, 7724 + 1880); // the standard cells and the user-defined area F0 to F9
}

struct Reading {
    std::string bytes;
    std::u16string text;
};

TEST(Cp932, ReadsBadBytesAsOneReplacementEachAndGoesOn) {
    const Reading readings[] = {
        {"\x81", u"\uFFFD"},               // lead byte at the end
        {"\x81\n", u"\uFFFD\n"},           // trail byte out of range
        {"\x85\x40", u"\uFFFD@"},          // undefined cell: the ASCII byte survives
        {"\x85\x81\x40", u"\uFFFD\u3000"}, // the next byte starts a character again
        {"\x8A\xBF\xEB\x40\x8E\x9A\xA0\xB1", u"漢\uFFFD@字\uF8F0ｱ"}, // inside a run of kanji
    };
    for (const Reading& reading : readings) {
        EXPECT_EQ(decodeCp932(reading.bytes), reading.text);
    }
}

// Where a conversion might cut a text: its steps of ASCII, its parts, and the sizes of the pieces
// it was once cut into.
constexpr std::size_t kEdges[] = {8, 16, 256, 2048, 8192, 65536};

// first, then times the unit.
template <typename Char>
std::basic_string<Char> repeated(std::basic_string_view<Char> first,
                                 std::basic_string_view<Char> unit, std::size_t times) {
    std::basic_string<Char> text(first);
    for (std::size_t i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

Reading repeatedReading(const Reading& unit, std::size_t times) {
    return {repeated<char>("", unit.bytes, times), repeated<char16_t>(u"", unit.text, times)};
}

// Bytes that end just before an edge, and what they read as: ASCII; ｱ and then あ, so that every
// あ starts at an odd offset; and ｱ and あ in turn, so that no cut at an even distance from any
// character's start falls between characters everywhere.
std::vector<Reading> bytesBefore(std::size_t edge) {
    const std::size_t kana = (edge - 2) / 2;
    Reading alternating = repeatedReading({"\xB1\x82\xA0", u"ｱあ"}, (edge - 1) / 3);
    if ((edge - 1) % 3 == 1) {
        alternating = {alternating.bytes + "\xB1", alternating.text + u"ｱ"};
    } else if ((edge - 1) % 3 == 2) {
        alternating = {alternating.bytes + "\x82\xA0", alternating.text + u"あ"};
    }
    return {
        {std::string(edge - 1, 'a'), std::u16string(edge - 1, u'a')},
        {repeated<char>("\xB1", "\x82\xA0", kana), repeated<char16_t>(u"ｱ", u"あ", kana)},
        alternating,
    };
}

// The same in units of text: ASCII, or ｱ and then あ.
std::vector<Reading> unitsBefore(std::size_t edge) {
    return {
        {std::string(edge - 1, 'a'), std::u16string(edge - 1, u'a')},
        {repeated<char>("\xB1", "\x82\xA0", edge - 2), repeated<char16_t>(u"ｱ", u"あ", edge - 2)},
    };
}

TEST(Cp932, ReadsWhatStandsAcrossAnEdgeAsAnywhereElse) {
    const Reading acrossTheEdge[] = {
        {"\x82\xA0\x82\xA0", u"ああ"}, // a two-byte character
        {"\x85\x40", u"\uFFFD@"},      // an undefined cell, whose second byte is read again
        {"\x81\x0A", u"\uFFFD\n"},     // a lead byte before a byte that is no trail byte
        {"\x81", u"\uFFFD"},           // a lead byte at the very end
        {"\xA0\x82\xA0", u"\uF8F0あ"}, // a single byte of its own
    };
    for (const std::size_t edge : kEdges) {
        for (const Reading& filler : bytesBefore(edge)) {
            for (const Reading& reading : acrossTheEdge) {
                EXPECT_EQ(decodeCp932(filler.bytes + reading.bytes), filler.text + reading.text)
                    << "edge " << edge << ", " << filler.bytes.substr(0, 2) << " then "
                    << reading.bytes;
            }
        }
    }
}

TEST(Cp932, WritesWhatStandsAcrossAnEdgeAsAnywhereElse) {
    struct Across {
        std::u16string text;
        std::string bytes;
        std::vector<char32_t> unencodable; // each at the edge's offset less one
    };
    const Across acrossTheEdge[] = {
        {u"ああ", "\x82\xA0\x82\xA0", {}},
        {u"😀あ", "?\x82\xA0", {U'😀'}}, // a surrogate pair, one character
        {u"éa", "?a", {U'é'}},
        {u"\xD800", "?", {0xD800}}, // a lone surrogate at the very end
        {u"\uF8F0ｱ", "\xA0\xB1", {}},
    };
    for (const std::size_t edge : kEdges) {
        for (const Reading& filler : unitsBefore(edge)) {
            for (const Across& across : acrossTheEdge) {
                const EncodedText encoded = encodeCp932(filler.text + across.text);
                EXPECT_EQ(encoded.bytes, filler.bytes + across.bytes) << "edge " << edge;
                std::vector<UnencodableCharacter> expected;
                for (const char32_t c : across.unencodable) {
                    expected.push_back({filler.text.size(), c});
                }
                EXPECT_EQ(encoded.unencodable, expected) << "edge " << edge;
            }
        }
    }
}

TEST(Cp932, ReadsSingleBytes) {
    for (int b = 0; b < 0x80; ++b) {
        EXPECT_EQ(decodeCp932(std::string(1, static_cast<char>(b))),
                  std::u16string(1, char16_t(b)));
    }
    for (int b = 0xA1; b <= 0xDF; ++b) {
        EXPECT_EQ(decodeCp932(std::string(1, static_cast<char>(b))),
                  std::u16string(1, char16_t(0xFF61 + b - 0xA1)));
    }
}

} // namespace
} // namespace zettori
