#include "text/box_lines.h"
#include "text_lines.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

// A file's bytes, its lines, and the same lines as a multi-line box takes them.
struct Lines {
    std::string bytes;
    std::u16string lines;
    std::u16string box;
};

const Lines kLines[] = {
    {"", u"", u""},
    {"\r\n", u"\r\n", u"\n"},
    {"a\r\nb\r\n", u"a\r\nb\r\n", u"a\nb\n"},
    {"a\r\nb", u"a\r\nb\r\n", u"a\nb\n"}, // last line without a line end
    {"a\rb", u"a\r\nb\r\n", u"a\nb\n"},   // a lone CR ends a line
    {"a\r", u"a\r\n", u"a\n"},
    {"a\nb\r\n", u"a\nb\r\n", u"a\nb\n"}, // a lone LF belongs to its line
    {"a\n", u"a\n\r\n", u"a\n\n"},
    {"\r\n\r\n", u"\r\n\r\n", u"\n\n"}, // empty lines stay
    {"\r\r\n", u"\r\n\r\n", u"\n\n"},
    {"\n\r", u"\n\r\n", u"\n\n"},
    {"\x81\r", u"\uFFFD\r\n", u"\uFFFD\n"}, // a CR after a lead byte still ends the line
    {"\x81\r\n", u"\uFFFD\r\n", u"\uFFFD\n"},
    {"\x81", u"\uFFFD\r\n", u"\uFFFD\n"},
    {"\xB1\x8A\xBF\r\n", u"ｱ漢\r\n", u"ｱ漢\n"},
    // runs of ASCII long enough to be copied whole, with line ends inside and after them
    {"0123456789abcdef\r\n0123456789abcdef", u"0123456789abcdef\r\n0123456789abcdef\r\n",
     u"0123456789abcdef\n0123456789abcdef\n"},
    {"0123456789abcde\r\n0123456789abcde\r", u"0123456789abcde\r\n0123456789abcde\r\n",
     u"0123456789abcde\n0123456789abcde\n"},
};

TEST(ReadAllLines, EndsEveryLineWithCrLf) {
    for (const Lines& c : kLines) {
        EXPECT_EQ(ReadAllLines(c.bytes), c.lines) << c.bytes;
    }
}

TEST(WriteBoxLines, EndsEveryLineWithOneLineFeed) {
    for (const Lines& c : kLines) {
        std::u16string box(c.bytes.size() + 1, u'\0');
        box.resize(static_cast<std::size_t>(writeBoxLines(c.bytes, box.data()) - box.data()));
        EXPECT_EQ(box, c.box) << c.bytes;
    }
}

TEST(PrintLine, WritesTheTextThenCrLf) {
    EXPECT_EQ(PrintLine(u"").bytes, "\r\n");
    EXPECT_EQ(PrintLine(u"ｱ漢").bytes, "\xB1\x8A\xBF\r\n");
    EXPECT_EQ(PrintLine(u"a\r\nb\r\n").bytes, "a\r\nb\r\n\r\n");
}

TEST(PrintLine, ReadsBackWithOneMoreCrLf) {
    const std::u16string text = u"一行目\r\nｶﾀｶﾅ";
    EXPECT_EQ(ReadAllLines(PrintLine(text).bytes), text + u"\r\n");
}

} // namespace
} // namespace zettori
