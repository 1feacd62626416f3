#include "text/box_lines.h"
#include "text_lines.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The table of every kind of line end, for the box and for ReadAllLines, is in text_lines_test.
namespace zettori {
namespace {

std::u16string boxLines(std::string_view bytes) {
    // One unit more than the most it may write, which must stay as it was.
    std::u16string out(bytes.size() + 2, u'#');
    const char16_t* end = writeBoxLines(bytes, out.data());
    EXPECT_LE(end - out.data(), static_cast<std::ptrdiff_t>(bytes.size() + 1)) << bytes;
    EXPECT_EQ(out.back(), u'#') << bytes;
    return out.substr(0, static_cast<std::size_t>(end - out.data()));
}

std::u16string repeated(std::u16string_view unit, std::size_t times) {
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

// What the windows did before: every line with CR LF, then CR LF and the CRs left as LF.
std::u16string boxLinesAsBefore(std::string_view bytes) {
    std::u16string lines = ReadAllLines(bytes);
    std::u16string box;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == u'\r' && i + 1 < lines.size() && lines[i + 1] == u'\n') {
            continue;
        }
        box.push_back(lines[i] == u'\r' ? u'\n' : lines[i]);
    }
    return box;
}

// Line ends of every kind, bytes that make no character, and runs of ASCII long enough to be
// copied whole, with CRs inside them and at their edges.
const std::string kMixedFile = "\x8A\xBF\x8E\x9A\r\n"
                               "0123456789abcdef\r\n"
                               "0123456789abcde\r\r\n"
                               "0123456789abcdefg\rｱｲｳ"
                               "\n\n\r\r"
                               "\x85\x40\x81\r\x81\n\xA0\xFD"
                               "This software is freeware.\r\n"
                               "\x82\xA0 no line end";

// Every kind of line end, with the box's text written out by hand: CR LF and a lone CR are one
// LF, a lone LF stays, and a last line without a line end of its own gets one.
TEST(WriteBoxLines, TakesEachLineEndAsTheBoxShowsIt) {
    const std::pair<std::string_view, std::u16string_view> rows[] = {
        {"", u""},
        {"a", u"a\n"},
        {"a\r\n", u"a\n"},
        {"a\r", u"a\n"},
        {"a\rb", u"a\nb\n"},
        {"a\n", u"a\n\n"},
        {"\n\n", u"\n\n\n"},
        {"a\n\nb\r\n", u"a\n\nb\n"},
        {"\r\r\n", u"\n\n"},
        {"\r\n\r\n", u"\n\n"},
        {"\n\r\n", u"\n\n"},
        {"\x8A\xBF\x8E\x9A\r\n", u"漢字\n"},
        {"\xB1\xB2\r\xB3", u"ｱｲ\nｳ\n"},
        // Longer than a block that is read whole: its line ends and two-byte characters in one.
        {"\x8A\xBF\r\n\n\nab\x8E\x9A and a longer tail\r\n", u"漢\n\n\nab字 and a longer tail\n"},
    };
    for (const auto& [bytes, text] : rows) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(boxLines(bytes), text);
    }
}

TEST(WriteBoxLines, GivesWhatTheWindowsShowedBefore) {
    EXPECT_EQ(boxLines(kMixedFile), boxLinesAsBefore(kMixedFile));
    EXPECT_EQ(boxLines(kMixedFile + "\r"), boxLinesAsBefore(kMixedFile + "\r"));
}

TEST(LineEnds, AreReadAcrossAnEdgeAsAnywhereElse) {
    for (const std::size_t edge : {8, 16, 256, 2048, 8192}) {
        const std::string line(edge - 1, 'a');
        const std::u16string text(edge - 1, u'a');
        EXPECT_EQ(boxLines(line + "\r\nb"), text + u"\nb\n") << edge;
        EXPECT_EQ(boxLines(line + "\rb"), text + u"\nb\n") << edge;
        EXPECT_EQ(ReadAllLines(line + "\r\nb"), text + u"\r\nb\r\n") << edge;
        EXPECT_EQ(ReadAllLines(line + "\rb"), text + u"\r\nb\r\n") << edge;
    }
    // Each lone CR of a line gives two units, more than its byte.
    const std::string loneCrs(3 * 2048, '\r');
    EXPECT_EQ(ReadAllLines(loneCrs), repeated(u"\r\n", loneCrs.size()));
    EXPECT_EQ(boxLines(loneCrs), std::u16string(loneCrs.size(), u'\n'));
}

struct FileBytes {
    std::u16string boxText;
    std::string bytes;
    std::vector<UnencodableCharacter> unencodable;
};

// The raw text of a box as it was saved before: its separators as CR LF, then PrintLine.
EncodedText savedAsBefore(std::u16string_view boxText) {
    std::u16string text;
    for (const char16_t c : boxText) {
        if (c == u'\u2029' || c == u'\u2028') {
            text += u"\r\n";
        } else {
            text.push_back(c);
        }
    }
    return PrintLine(text);
}

TEST(EncodeBoxText, WritesEveryBreakAsCrLfAndEndsWithOne) {
    const FileBytes cases[] = {
        {u"", "\r\n", {}},
        {u"a", "a\r\n", {}},
        {u"a\u2029b", "a\r\nb\r\n", {}}, // between two blocks
        {u"a\u2028b", "a\r\nb\r\n", {}}, // a soft break inside one
        {u"\u2029\u2029", "\r\n\r\n\r\n", {}},
        {u"ｱ漢\u2029", "\xB1\x8A\xBF\r\n\r\n", {}},
        {u"a\nb\rc", "a\nb\rc\r\n", {}}, // other line ends stay as they are
        {u"a\u2029é😀\u2028\xD800\u2029",
         "a\r\n??\r\n?\r\n\r\n",
         {{2, U'é'}, {3, U'😀'}, {6, 0xD800}}},
    };
    for (const FileBytes& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        const EncodedText encoded = encodeBoxText(c.boxText);
        EXPECT_EQ(encoded.bytes, c.bytes);
        EXPECT_EQ(encoded.unencodable, c.unencodable);
    }
}

TEST(EncodeBoxText, WritesTheBytesTheWindowsSavedBefore) {
    std::u16string boxText = decodeCp932(kMixedFile);
    for (char16_t& c : boxText) {
        c = c == u'\r' ? u'\u2029' : c == u'\n' ? u'\u2028' : c;
    }
    boxText += u"é\u2029😀\xDC00 \u00A5\u301C";
    const EncodedText before = savedAsBefore(boxText);
    const EncodedText encoded = encodeBoxText(boxText);
    EXPECT_EQ(encoded.bytes, before.bytes);
    ASSERT_EQ(encoded.unencodable.size(), before.unencodable.size());
    for (std::size_t i = 0; i < encoded.unencodable.size(); ++i) {
        const UnencodableCharacter& character = encoded.unencodable[i];
        EXPECT_EQ(character.codePoint, before.unencodable[i].codePoint);
        // At its place in the box's text, not in the text with CR LF.
        const char32_t first = character.codePoint > 0xFFFF
                                   ? 0xD800 + ((character.codePoint - 0x10000) >> 10)
                                   : character.codePoint;
        EXPECT_EQ(boxText[character.offset], first);
    }
}

} // namespace
} // namespace zettori
