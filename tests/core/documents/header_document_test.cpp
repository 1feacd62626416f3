#include "documents/header_document.h"
#include "header_bytes.h"
#include "temporary_directory.h"
#include "text/cp932.h"

#include <gtest/gtest.h>
#include <tuple>

namespace zettori {
namespace {

using test::kLabelBytes;

HeaderDocument initialDocument() {
    HeaderDocument document;
    document.fields.Comment = kInitialComment;
    document.separatorPattern = kSeparatorPatterns[0];
    ApplyBracketStyle(kBracketStyles[0].listText, document.leftMark, document.rightMark);
    document.date = u"2026/12/20";
    return document;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(HeaderDocument, InitialDocumentByteForByte) {
    const std::string document = buildHeaderDocument(initialDocument());
    EXPECT_EQ(document, test::initialHeaderBytes("2026/12/20"));
    EXPECT_EQ(document.size(), 363u + 10u);
}

TEST(HeaderDocument, OneColumnMarksStartTheFieldAtColumn11) {
    HeaderDocument document = initialDocument();
    ApplyBracketStyle(u"(..)", document.leftMark, document.rightMark);
    document.fields.Title = u" 題 ";
    const auto lines = splitLines(buildHeaderDocument(document));
    EXPECT_EQ(lines[1], "(" + kLabelBytes[0] + ") \x91\xE8 ");
    EXPECT_EQ(lines[1].substr(10), " \x91\xE8 "); // column 11, with the field's own spaces
    EXPECT_EQ(lines[9], "(" + kLabelBytes[8] + ")");
}

TEST(HeaderDocument, HalfWidthCornerBracketsAreOneByteEach) {
    HeaderDocument document = initialDocument();
    ApplyBracketStyle(u"｢..｣", document.leftMark, document.rightMark);
    EXPECT_EQ(splitLines(buildHeaderDocument(document))[2], "\xA2" + kLabelBytes[1] + "\xA3");
}

TEST(HeaderDocument, SeparatorLineIs19CopiesOfAnyPattern) {
    const std::pair<std::u16string, std::string> patterns[] = {
        {u"", ""},
        {u"-", std::string(19, '-')},
        {u"☆-",
         [] { // three columns: a line of 57
             std::string line;
             for (int i = 0; i < 19; ++i) {
                 line += "\x81\x99-";
             }
             return line;
         }()},
    };
    for (const auto& [pattern, line] : patterns) {
        HeaderDocument document = initialDocument();
        document.separatorPattern = pattern;
        const auto lines = splitLines(buildHeaderDocument(document));
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[0], line);
        EXPECT_EQ(lines[10], line);
    }
}

// Code page 932 holds no surrogate, so each lone one is written as "?". A pattern that ends with
// a high surrogate and begins with a low one must not pair them across two copies, which would
// give one "?" for both and a line that is no 19 copies of anything the reader could find.
TEST(HeaderDocument, SeparatorLineIs19CopiesOfThePatternsOwnBytes) {
    const std::pair<std::u16string, std::string> patterns[] = {
        {u"\xDC00-\xD800", "?-?"},
        {u"\xD800", "?"},
        {u"\xDC00", "?"},
        {u"\xD800\xDC00", "?"},               // a pair within the pattern is one character
        {u"\xDC00\xD83D\xDE00\xD800", "???"}, // U+1F600 between two lone ones
        {u"\xD800\xDC00\xDC00", "??"},
        {u"\xDC00\xDC00\xD800\xD800", "????"},
    };
    for (const auto& [pattern, bytes] : patterns) {
        HeaderDocument document = initialDocument();
        document.separatorPattern = pattern;
        std::string line;
        for (std::size_t copy = 0; copy < kSeparatorCopies; ++copy) {
            line += bytes;
        }
        const auto lines = splitLines(buildHeaderDocument(document));
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[0], line) << bytes;
        EXPECT_EQ(lines[10], line) << bytes;
    }
}

TEST(HeaderDocument, CommentGoesOutUnchanged) {
    const std::pair<std::u16string, std::string> comments[] = {
        {u"", ""},             // an empty comment is one empty line
        {u"a\r\nb", "a\r\nb"}, // the last line gets its CR LF
        {u"a\r\n", "a\r\n"},   // a comment ending in CR LF gives an empty last line
    };
    for (const auto& [comment, bytes] : comments) {
        HeaderDocument document = initialDocument();
        document.fields.Comment = comment;
        const std::string header = buildHeaderDocument(document);
        EXPECT_TRUE(header.ends_with("2026/12/20\r\n" + bytes + "\r\n"));
    }
}

// The nine list texts and the marks each gives, in code page 932.
TEST(ApplyBracketStyle, SetsTheMarksOfTheMatchingRowOnly) {
    const std::tuple<std::u16string_view, std::string, std::string> rows[] = {
        {u"【..】", "\x81\x79", "\x81\x7A"},
        {u"《..》", "\x81\x73", "\x81\x74"},
        {u"｢..｣", "\xA2", "\xA3"},
        {u"『..』", "\x81\x77", "\x81\x78"},
        {u"(..)", "(", ")"},
        {u"[..]", "[", "]"},
        {u"≪..≫", "\x81\xE1", "\x81\xE2"},
        {u"〔..〕", "\x81\x6B", "\x81\x6C"},
        {u"{..}", "{", "}"},
    };
    ASSERT_EQ(kBracketStyles.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& [listText, left, right] = rows[i];
        EXPECT_EQ(kBracketStyles[i].listText, listText);
        std::u16string leftMark = u"x", rightMark = u"y";
        ApplyBracketStyle(listText, leftMark, rightMark);
        EXPECT_EQ(encodeCp932(leftMark).bytes, left) << i;
        EXPECT_EQ(encodeCp932(rightMark).bytes, right) << i;
    }
    // Texts that only begin like a list text, or that a list text begins with, name no style.
    for (const std::u16string_view text :
         {u"（..）", u"(..) ", u"", u"【.】", u"(", u"(.", u"《..》》", u"{..}x"}) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(text)));
        std::u16string left = u"x", right = u"y";
        ApplyBracketStyle(text, left, right);
        EXPECT_EQ(left, u"x");
        EXPECT_EQ(right, u"y");
    }
}

// The ten patterns of the separator box, each four columns wide, so that every line is 76.
TEST(HeaderDocument, SeparatorPatternsInTheirOrder) {
    const std::string patterns[] = {
        "----",
        "====",
        "=-=-",
        "\x81\x99\x81\x99",
        "\x81\x9A\x81\x9A",
        "\x81\x99\x81\x9A",
        "****",
        "\x81\xA6\x81\xA6",
        "####",
        "\x81\x94\x81\x94",
    };
    ASSERT_EQ(kSeparatorPatterns.size(), std::size(patterns));
    for (std::size_t i = 0; i < std::size(patterns); ++i) {
        EXPECT_EQ(encodeCp932(kSeparatorPatterns[i]).bytes, patterns[i]) << i;
    }
}

TEST(WriteHeader, ReplacesTheWholeFile) {
    const test::TemporaryDirectory directory;
    const auto path = headerPath(directory.path());
    directory.write("hed.dat", std::string(5000, 'x'));
    WriteHeader(path, initialDocument());
    EXPECT_EQ(directory.read("hed.dat"), buildHeaderDocument(initialDocument()));
    WriteHeader(path, initialDocument());
    EXPECT_EQ(directory.read("hed.dat"), buildHeaderDocument(initialDocument()));
    EXPECT_EQ(directory.names(), std::set<std::string>{"hed.dat"});
}

} // namespace
} // namespace zettori
