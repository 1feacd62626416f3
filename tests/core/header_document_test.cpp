/*
 * Pins the header's text down to the byte as code page 932, then checks that writing it replaces a
 * file on disk. The tests start from initialDocument, change the one part they are about, and pass
 * the result through buildHeaderDocument; splitLines then makes single lines reachable by index.
 * Those indexes rest on a fixed order: 0 is a separator, 1 to 9 are the labelled fields, 10 is the
 * second separator, 11 is the date, and the comment follows.
 */
#include "header_document.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

// The nine labels in code page 932, as the document must hold them.
const std::string kLabelBytes[] = {
    "\x20\xC0\xB2\xC4\xD9\x96\xBC\x20", "\x20\xCC\xA7\xB2\xD9\x96\xBC\x20",
    "\x93\xE0\x97\x65\xCC\xA7\xB2\xD9", "\x20\x8E\xED\x20\x20\x95\xCA\x20",
    "\x20\x8D\xEC\x20\x20\x8E\xD2\x20", "\xCC\xA7\xB2\xD9\x8C\x60\x8E\xAE",
    "\x93\xAE\x8D\xEC\x8A\xC2\x8B\xAB", "\x90\xA7\x8D\xEC\x8A\xC2\x8B\xAB",
    "\x20\x93\x5D\x20\x20\x8D\xDA\x20",
};

// The date is fixed, so the expected bytes are the same on any day. ApplyBracketStyle fills both
// marks through its reference parameters.
HeaderDocument initialDocument() {
    HeaderDocument document;
    document.fields.Comment = kInitialComment;
    document.separatorPattern = kSeparatorPatterns[0];
    ApplyBracketStyle(kBracketStyles[0].listText, document.leftMark, document.rightMark);
    document.date = u"2026/12/20";
    return document;
}

// Relies on bytes ending in CR LF, since start moves two past each one found. "a\r\n\r\n" gives
// "a" and "", with no further empty line after the last CR LF.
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
    std::string expected = std::string(76, '-') + "\r\n";
    for (const std::string& label : kLabelBytes) {
        expected += "\x81\x79" + label + "\x81\x7A\r\n";
    }
    expected += std::string(76, '-') + "\r\n";
    // 65 spaces and the ten columns of the date make 75, one column short of the separator.
    expected += std::string(65, ' ') + "2026/12/20\r\n";
    expected += "\x83\x52\x83\x81\x83\x93\x83\x67\x81\x46\r\n\r\n";
    const std::string document = buildHeaderDocument(initialDocument());
    EXPECT_EQ(document, expected);
    // Two separators of 78 bytes, nine label lines of 14, the date line of 77, the comment's 12
    // and a closing CR LF of 2 add up to 373.
    EXPECT_EQ(document.size(), 363u + 10u);
}

TEST(HeaderDocument, OneColumnMarksStartTheFieldAtColumn11) {
    HeaderDocument document = initialDocument();
    ApplyBracketStyle(u"(..)", document.leftMark, document.rightMark);
    document.fields.Title = u" 題 ";
    const auto lines = splitLines(buildHeaderDocument(document));
    // A one-byte mark, eight label bytes and another mark fill indexes 0 to 9, so the field starts
    // at index 10.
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
        // Must be an ASSERT, as the indexes below need the lines to exist. An empty pattern still
        // leaves its two lines in place, so the count does not change.
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[0], line);
        EXPECT_EQ(lines[10], line);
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

TEST(ApplyBracketStyle, SetsTheMarksOfTheMatchingRowOnly) {
    for (const BracketStyle& style : kBracketStyles) {
        // Placeholder marks, so that a row which sets nothing cannot pass by chance.
        std::u16string left = u"x", right = u"y";
        ApplyBracketStyle(style.listText, left, right);
        EXPECT_EQ(left, style.openingMark);
        EXPECT_EQ(right, style.closingMark);
    }
    // The text must match a row exactly: other widths, a trailing space, nothing at all or one dot
    // too few leave both marks as they were.
    for (const std::u16string_view text : {u"（..）", u"(..) ", u"", u"【.】"}) {
        std::u16string left = u"【", right = u"】";
        ApplyBracketStyle(text, left, right);
        EXPECT_EQ(left, u"【");
        EXPECT_EQ(right, u"】");
    }
}

TEST(WriteHeader, ReplacesTheWholeFile) {
    const test::TemporaryDirectory directory;
    const auto path = headerPath(directory.path());
    // Far longer than the 373 bytes written next, so old content left behind the new would show.
    directory.write("hed.dat", std::string(5000, 'x'));
    WriteHeader(path, initialDocument());
    EXPECT_EQ(directory.read("hed.dat"), buildHeaderDocument(initialDocument()));
    WriteHeader(path, initialDocument());
    EXPECT_EQ(directory.read("hed.dat"), buildHeaderDocument(initialDocument()));
    EXPECT_EQ(directory.names(), std::set<std::string>{"hed.dat"});
}

} // namespace
} // namespace zettori
