/*
 * Writes header documents, reads their bytes back and checks that the inputs return, and that
 * bytes which writing cannot have produced are refused. DocumentMaker joins random pieces from
 * textPieces() into documents, and the round trip compares the result with asWritten(), since
 * characters outside code page 932 are lost on the way. Many refused inputs are one valid document
 * damaged by replaced() or replacedEach(). The ReadHeaderDocument fixture puts bytes into a real
 * file and checks which HeaderRefusal readHeaderDocument() gives, also around the size limit.
 */
#include "documents/header_document.h"
#include "documents/header_reading.h"
#include "header_bytes.h"
#include "read_document.h"
#include "temporary_directory.h"
#include "text/cp932.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace zettori {
namespace {

constexpr std::u16string_view kDate = u"2026/12/20";

// Texts made to trip a reader up: empty ones, spaces, the marks and labels of the field lines,
// separator patterns, half-width katakana, and characters that code page 932 cannot hold, which
// are written as "?", next to a "?" of the user's own.
std::vector<std::u16string> textPieces() {
    // No piece here holds a CR or LF, because a field or a separator pattern has to stay on one
    // line; only comment() adds line breaks.
    std::vector<std::u16string> pieces = {
        u"",        u" ", u"  ",   u"a",  u"Zettori 1.1", u"題名",   u"ﾀｲﾄﾙ", u"ｱｲｳｴｵ",
        u"ﾌﾟﾚﾋﾞｭ→", u"?", u"😀",    u"é",  u"¦",           u"\t",     u"\\",   u"～",
        u"\uF8F0",  u"-", u"----", u"☆★", u"＃＃",        u"【..】", u"..",   u"\u3000",
    };
    // With the marks among the pieces, a field's text can itself contain a closing mark, so a
    // reader that searched for the mark instead of counting from the line's start would split it
    // wrongly.
    for (const BracketStyle& style : kBracketStyles) {
        pieces.emplace_back(style.openingMark);
        pieces.emplace_back(style.closingMark);
    }
    for (const FieldLine& line : kFieldLines) {
        pieces.emplace_back(line.label);
    }
    // No piece begins with a low surrogate, so joining pieces never completes this one to a pair.
    pieces.emplace_back(1, char16_t{0xD800}); // a lone surrogate
    return pieces;
}

// Makes documents from one sequence of random numbers, so adding, removing or reordering a pick()
// changes every document after it.
class DocumentMaker {
public:
    HeaderDocument make() {
        HeaderDocument document;
        for (const FieldLine& line : kFieldLines) {
            // Zero to four pieces, so a field can be empty.
            document.fields.*line.field = text(4);
        }
        document.fields.Comment = comment();
        // About one pattern in three comes from the list of ten; the others are free texts of up
        // to two pieces, the empty pattern among them.
        document.separatorPattern =
            pick(3) == 0 ? std::u16string(kSeparatorPatterns[pick(10)]) : text(2);
        const BracketStyle& style = kBracketStyles[pick(kBracketStyles.size())];
        ApplyBracketStyle(style.listText, document.leftMark, document.rightMark);
        document.date = kDate;
        return document;
    }

private:
    // Gives 0 to count - 1. The count must not be 0, which is why text() adds 1 to its limit, so
    // that the limit itself can be drawn too.
    std::size_t pick(std::size_t count) { return m_random() % count; }

    std::u16string text(std::size_t mostPieces) {
        std::u16string text;
        for (std::size_t n = pick(mostPieces + 1); n > 0; --n) {
            text += m_pieces[pick(m_pieces.size())];
        }
        return text;
    }

    // Lines of any texts, empty ones among them, with or without a line break at the end.
    std::u16string comment() {
        std::u16string comment;
        for (std::size_t n = pick(5); n > 0; --n) {
            comment += text(3);
            // Each line but the last needs its break; only for the last is it drawn. Two lines "a"
            // and "b" give "a\r\nb" or "a\r\nb\r\n", and n = 0 gives an empty comment.
            if (n > 1 || pick(2) == 0) {
                comment += u"\r\n";
            }
        }
        return comment;
    }

    std::mt19937 m_random{24}; // a fixed seed: the same documents on every run
    std::vector<std::u16string> m_pieces = textPieces();
};

// A text as it comes back from its file: what code page 932 cannot hold as "?".
std::u16string asWritten(std::u16string_view text) {
    return decodeCp932(encodeCp932(text).bytes);
}

TEST(ParseHeaderDocument, GivesBackTheInputsSoThatWritingThemAgainGivesTheSameBytes) {
    DocumentMaker maker;
    for (int round = 0; round < 3000; ++round) {
        const HeaderDocument written = maker.make();
        const std::string bytes = buildHeaderDocument(written);
        const std::optional<HeaderInputs> read = parseHeaderDocument(bytes);
        // Stops at the first refused document, since the checks below dereference the result.
        ASSERT_TRUE(read) << "round " << round;
        for (const FieldLine& line : kFieldLines) {
            EXPECT_EQ(read->fields.*line.field, asWritten(written.fields.*line.field)) << round;
        }
        EXPECT_EQ(read->fields.Comment, asWritten(written.fields.Comment)) << round;
        EXPECT_EQ(read->separatorPattern, asWritten(written.separatorPattern)) << round;
        // Compared without asWritten(), because code page 932 holds the marks of every bracket
        // style.
        EXPECT_EQ(read->bracketStyle.openingMark, written.leftMark) << round;
        // The date is handed in again, as it is not taken from what was read. Equal bytes show
        // that nothing else of the document was lost, even where a text came back changed.
        EXPECT_EQ(buildHeaderDocument(test::documentOf(*read, kDate)), bytes) << round;
    }
}

TEST(ParseHeaderDocument, TakesEachPieceByItsPlace) {
    HeaderDocument written;
    // The field holds the closing mark twice and a label's characters, yet only the mark right
    // after the line's own label ends the label part.
    written.fields.Title = u"】 ﾀｲﾄﾙ名 】";
    written.fields.ReprintTerms = u" 【..】 ";
    // Two line breaks and nothing else: the comment must keep both, apart from the line end that
    // writing adds.
    written.fields.Comment = u"\r\n\r\n";
    // The line is 38 bytes long, and 38 / 19 = 2 bytes for each copy.
    written.separatorPattern = u"--"; // its line could as well be 38 copies of "-"
    ApplyBracketStyle(u"【..】", written.leftMark, written.rightMark);
    // A document without a date must be readable too.
    written.date = u"";
    const std::optional<HeaderInputs> read = parseHeaderDocument(buildHeaderDocument(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fields.Title, u"】 ﾀｲﾄﾙ名 】");
    EXPECT_EQ(read->fields.ReprintTerms, u" 【..】 ");
    EXPECT_EQ(read->fields.Comment, u"\r\n\r\n");
    EXPECT_EQ(read->separatorPattern, u"--");
    EXPECT_EQ(read->bracketStyle.listText, u"【..】");
}

std::string initialBytes() {
    return test::initialHeaderBytes("2026/12/20");
}

// Repeats bytes that are already encoded, so no surrogates can pair up between two copies.
std::string nineteenCopies(std::string_view pattern) {
    std::string line;
    for (int copy = 0; copy < 19; ++copy) {
        line += pattern;
    }
    return line;
}

// One pattern, the bytes of a single copy, and the text those bytes read as. The last differs from
// the first where encoding loses something, as when a lone surrogate comes back as a plain "?".
struct WrittenPattern {
    std::u16string pattern;
    std::string bytes;
    std::u16string readBack;
};

// Each pattern's separator lines are 19 copies of its bytes, and reading them gives the pattern
// as its bytes read, also where a high surrogate ends the pattern and a low one begins it.
TEST(ParseHeaderDocument, ReadsBackTheSeparatorPatternAsWritten) {
    const WrittenPattern rows[] = {
        {u"----", "----", u"----"},        {u"ｶﾅ仮名", "\xB6\xC5\x89\xBC\x96\xBC", u"ｶﾅ仮名"},
        {u"〜", "\x81\x60", u"～"}, // the look-alike's cell reads as the look-alike
        {u"\xDC00-\xD800", "?-?", u"?-?"}, {u"\xDC00\xD83D\xDE00\xD800", "???", u"???"},
    };
    for (const auto& [pattern, bytes, readBack] : rows) {
        HeaderDocument written;
        written.separatorPattern = pattern;
        ApplyBracketStyle(u"【..】", written.leftMark, written.rightMark);
        written.fields.Comment = kInitialComment;
        written.date = kDate;
        const std::string file = buildHeaderDocument(written);
        // Compares the whole file, so the pattern must appear in both separator lines and must
        // leave everything else as it was.
        EXPECT_EQ(file, test::headerBytes(nineteenCopies(bytes), "\x81\x79", "\x81\x7A", {},
                                          "2026/12/20"))
            << bytes;
        const std::optional<HeaderInputs> read = parseHeaderDocument(file);
        ASSERT_TRUE(read) << bytes;
        EXPECT_EQ(read->separatorPattern, readBack) << bytes;
    }
}

// Changes the first occurrence only. If there is none, find() gives npos and replace() throws, so
// a case that no longer matches the document fails instead of testing the unchanged bytes.
std::string replaced(std::string bytes, std::string_view what, std::string_view with) {
    return bytes.replace(bytes.find(what), what.size(), with);
}

// Goes on searching behind the inserted text. That matters when the new text contains the old one:
// 80 hyphens and a line end contain 76 hyphens and a line end, and searching from the same place
// would never finish.
std::string replacedEach(std::string bytes, std::string_view what, std::string_view with) {
    for (std::size_t at = bytes.find(what); at != std::string::npos;
         at = bytes.find(what, at + with.size())) {
        bytes.replace(at, what.size(), with);
    }
    return bytes;
}

// Ends before the CR LF, so whatever a case appends becomes the text of the first field.
const std::string kFirstFieldLine = "\x81\x79" + test::kLabelBytes[0] + "\x81\x7A";
// Four hyphens times 19 copies make 76.
const std::string kSeparatorLine = std::string(76, '-') + "\r\n";

struct NotADocument {
    const char* name;
    std::string bytes;
};

TEST(ParseHeaderDocument, RefusesWhatWritingCannotHaveWritten) {
    const std::string initial = initialBytes();
    // The cases cut or replace this line as a whole; without its first byte it has 64 spaces.
    const std::string date = std::string(65, ' ') + "2026/12/20\r\n";
    // Among the separator cases, 38 + 1 + 37 keeps the length of 76 but breaks the repetition,
    // while 80 hyphens are uniform but do not divide by 19.
    const NotADocument cases[] = {
        {"empty", ""},
        {"another program's", "hello\r\n"},
        {"cut short in its last line", initial.substr(0, initial.size() - 3)},
        {"cut short in a character", initial.substr(0, initial.size() - 5)},
        {"cut short before the comment", initial.substr(0, initial.find(date) + date.size())},
        {"cut short in the field lines", initial.substr(0, 100)},
        {"the two separator lines differ",
         replaced(initial, "\r\n" + kSeparatorLine + std::string(65, ' '),
                  "\r\n" + std::string(76, '=') + "\r\n" + std::string(65, ' '))},
        {"a separator line that is no 19 copies",
         replaced(initial, std::string(76, '-'),
                  std::string(38, '-') + "=" + std::string(37, '-'))},
        {"separator lines of 20 copies",
         replacedEach(initial, kSeparatorLine, std::string(80, '-') + "\r\n")},
        {"a field line with other marks",
         replaced(initial, "\x81\x79" + test::kLabelBytes[4] + "\x81\x7A",
                  "(" + test::kLabelBytes[4] + ")")},
        {"marks of no bracket style",
         replaced(initial, kFirstFieldLine, "<" + test::kLabelBytes[0] + ">")},
        {"a field line with another's label",
         replaced(initial, test::kLabelBytes[2], test::kLabelBytes[3])},
        {"a date line of 64 spaces", replaced(initial, date, date.substr(1))},
        {"a lone LF in a field", replaced(initial, kFirstFieldLine, kFirstFieldLine + "a\nb")},
        {"a lone CR in a field", replaced(initial, kFirstFieldLine, kFirstFieldLine + "a\rb")},
        {"a lone LF in the comment", initial + "more\n\r\n"},
        {"a lone CR in the comment", replaced(initial, "\r\n\r\n", "\r\r\n")},
        {"LF line ends",
         [&] {
             std::string bytes;
             for (const char c : initial) {
                 if (c != '\r') {
                     bytes += c;
                 }
             }
             return bytes;
         }()},
        {"a byte-order mark", "\xEF\xBB\xBF" + initial},
        {"bytes after the comment's line end", initial + "x"},
        {"a lead byte without its trail byte",
         replaced(initial, kFirstFieldLine, kFirstFieldLine + "\x81")},
        // The character reads the same as 81 CA, which is how writing gives it.
        {"a second code of a character",
         replaced(initial, kFirstFieldLine, kFirstFieldLine + "\xEE\xF9")},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(parseHeaderDocument(bytes)) << name;
    }
    // The undamaged document is accepted, so the cases derived from it are refused for their
    // damage alone.
    ASSERT_TRUE(parseHeaderDocument(initial));
    // Both codes decode to one character, so the decoded text alone cannot show the difference;
    // the bytes must be checked as well.
    EXPECT_EQ(decodeCp932("\xEE\xF9"), decodeCp932("\x81\xCA"));
}

class ReadHeaderDocument : public ::testing::Test {
protected:
    test::TemporaryDirectory directory;
    // Initialized from directory, which therefore has to be declared first.
    std::filesystem::path path = headerPath(directory.path());

    // Gives nothing when the file was read successfully, which equals no HeaderRefusal, so an
    // accepted file fails the comparison.
    std::optional<HeaderRefusal> refusal() const {
        const HeaderReading reading = readHeaderDocument(path);
        const auto* refusal = std::get_if<HeaderRefusal>(&reading);
        return refusal ? std::optional(*refusal) : std::nullopt;
    }
};

// The text as an editor saves it in UTF-8.
std::string utf8Of(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            // Joins a surrogate pair and steps over its second half: D83D DE00 gives 10000 + (3D
            // << 10) + 200 = 1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            // Four, six and six bits: U+984C becomes E9 A1 8C.
            bytes += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                      static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            bytes +=
                {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                 static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
    }
    return bytes;
}

// The text as an editor saves it in UTF-16, little-endian with its byte order mark.
std::string utf16Of(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        // Low byte first, so U+984C becomes 4C 98. The list carries its length, so the zero high
        // byte of an ASCII character is kept.
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    }
    return bytes;
}

TEST_F(ReadHeaderDocument, TellsWhyAFileGivesNoInputs) {
    const std::string initial = initialBytes();
    // The UTF-8 and UTF-16 cases hold the same text as the valid document, so only the encoding is
    // wrong.
    const std::u16string text = decodeCp932(initial);
    const struct {
        const char* name;
        std::optional<std::string> bytes; // nothing: no file
        HeaderRefusal refusal;
    } cases[] = {
        {"no file", std::nullopt, HeaderRefusal::Missing},
        {"empty", "", HeaderRefusal::Empty},
        {"too large", std::string(kLargestHeaderDocument + 1, 'x'), HeaderRefusal::TooLarge},
        {"edited", replaced(initial, test::kLabelBytes[2], "x"), HeaderRefusal::NotAHeaderDocument},
        {"a line added", "x\r\n" + initial, HeaderRefusal::NotAHeaderDocument},
        {"cut in its last line", initial.substr(0, initial.size() - 3), HeaderRefusal::CutShort},
        {"cut after its date line", initial.substr(0, initial.find("\r\n\x83R") + 2),
         HeaderRefusal::CutShort},
        {"cut in its first line", initial.substr(0, 5), HeaderRefusal::CutShort},
        {"in UTF-8", utf8Of(text), HeaderRefusal::OtherEncoding},
        {"in UTF-8 with a byte order mark", "\xEF\xBB\xBF" + utf8Of(text),
         HeaderRefusal::OtherEncoding},
        {"in UTF-16", utf16Of(text), HeaderRefusal::OtherEncoding},
        {"with a byte order mark before code page 932", "\xEF\xBB\xBF" + initial,
         HeaderRefusal::OtherEncoding},
    };
    for (const auto& [name, bytes, expected] : cases) {
        // Clears the previous case's file, so the case without one does not depend on its
        // position. Removing a file that is not there is no error.
        std::filesystem::remove(path);
        if (bytes) {
            directory.write("hed.dat", *bytes);
        }
        EXPECT_EQ(refusal(), expected) << name;
    }
}

// A file far too large for memory is refused after its first megabyte: a sparse file of 8 TB
// costs no disk. Where the file system takes no such file, as under Wine, one of 200 MB.
TEST_F(ReadHeaderDocument, ReadsNoMoreOfAHugeFileThanItTakes) {
    // Begins as a valid document, so its size is what has to refuse it.
    directory.write("hed.dat", initialBytes());
    std::error_code error;
    std::filesystem::resize_file(path, 8ull << 40, error);
    if (error) {
        // This overload throws on failure, so the test cannot go on with the small file.
        std::filesystem::resize_file(path, 200u << 20);
    }
    EXPECT_EQ(refusal(), HeaderRefusal::TooLarge);
}

TEST_F(ReadHeaderDocument, ReadsADocumentOfTheLargestSize) {
    HeaderDocument document;
    ApplyBracketStyle(u"(..)", document.leftMark, document.rightMark);
    document.date = kDate;
    // The size is taken while the comment is still empty, with marks and date already set. Each
    // half-width character adds one byte, so the document lands exactly on the limit; one byte
    // more is the "too large" case above.
    document.fields.Comment.assign(kLargestHeaderDocument - buildHeaderDocument(document).size(),
                                   u'ｱ');
    const std::string bytes = buildHeaderDocument(document);
    ASSERT_EQ(bytes.size(), kLargestHeaderDocument);
    directory.write("hed.dat", bytes);
    const HeaderReading reading = readHeaderDocument(path);
    // Checked before std::get, which would throw if the file had been refused.
    ASSERT_TRUE(std::holds_alternative<HeaderInputs>(reading));
    EXPECT_EQ(buildHeaderDocument(test::documentOf(std::get<HeaderInputs>(reading), kDate)), bytes);
}

} // namespace
} // namespace zettori
