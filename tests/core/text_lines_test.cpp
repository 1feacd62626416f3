#include "text_lines.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

struct Lines {
    std::string bytes;
    std::u16string lines;
};

TEST(ReadAllLines, EndsEveryLineWithCrLf) {
    const Lines cases[] = {
        {"", u""},
        {"\r\n", u"\r\n"},
        {"a\r\nb\r\n", u"a\r\nb\r\n"},
        {"a\r\nb", u"a\r\nb\r\n"}, // last line without a line end
        {"a\rb", u"a\r\nb\r\n"},   // a lone CR ends a line
        {"a\r", u"a\r\n"},
        {"a\nb\r\n", u"a\nb\r\n"}, // a lone LF belongs to its line
        {"a\n", u"a\n\r\n"},
        {"\r\n\r\n", u"\r\n\r\n"}, // empty lines stay
        {"\r\r\n", u"\r\n\r\n"},
        {"\xB1\x8A\xBF\r\n", u"ｱ漢\r\n"},
    };
    for (const Lines& c : cases) {
        EXPECT_EQ(ReadAllLines(c.bytes), c.lines) << c.bytes;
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
