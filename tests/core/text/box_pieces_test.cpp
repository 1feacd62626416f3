#include "text/box_lines.h"
#include "text/box_pieces.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

std::u16string boxLines(std::string_view bytes) {
    std::u16string text(bytes.size() + 1, u'\0');
    text.resize(static_cast<std::size_t>(writeBoxLines(bytes, text.data()) - text.data()));
    return text;
}

// Each file with the box's text of it, written out by hand.
const std::pair<std::string, std::u16string> kFiles[] = {
    {"", u""},
    {"one line without an end", u"one line without an end\n"},
    {"a\r\nb\r\n\r\nc", u"a\nb\n\nc\n"},
    {"lone\rcr\r\rand\r\n", u"lone\ncr\n\nand\n"},
    {"lone\nlf\n\r\n\n", u"lone\nlf\n\n\n\n"},
    {"\n\n", u"\n\n\n"},
    {"\x82\xA0\r\n\x8A\xBF\r\n\xB1\xB2\r", u"あ\n漢\nｱｲ\n"},
    {std::string(300, 'x') + "\r\n" + std::string(7, 'y'),
     std::u16string(300, u'x') + u"\n" + std::u16string(7, u'y') + u"\n"},
};

// Taking a file a piece at a time gives what taking it whole gives, whatever the pieces' size:
// no CR LF is cut in two, no two-byte character, and no line gets a line end of its own twice.
TEST(LinesPieces, InTurnGiveTheWhole) {
    for (const auto& [bytes, text] : kFiles) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(boxLines(bytes), text);
        for (std::size_t pieceSize = 1; pieceSize <= 9; ++pieceSize) {
            SCOPED_TRACE(pieceSize);
            std::u16string inTurn;
            for (std::size_t start = 0; start < bytes.size();) {
                const std::size_t end = endOfLinesPiece(bytes, start, pieceSize);
                ASSERT_GT(end, start);
                inTurn += boxLines(std::string_view(bytes).substr(start, end - start));
                start = end;
            }
            EXPECT_EQ(inTurn, text);
        }
    }
}

// A file read a few bytes at a time, its whole lines taken as soon as they are read and the rest
// at its end, gives what taking it whole gives: a CR read last waits for what follows it.
TEST(LinesPieces, WholeLinesOfWhatIsReadGiveTheWhole) {
    for (const auto& [bytes, text] : kFiles) {
        SCOPED_TRACE(bytes);
        for (std::size_t readSize = 1; readSize <= 9; ++readSize) {
            SCOPED_TRACE(readSize);
            std::u16string inTurn;
            std::string read;
            for (std::size_t start = 0; start < bytes.size(); start += readSize) {
                read += bytes.substr(start, readSize);
                const std::size_t end = endOfWholeLines(read);
                inTurn += boxLines(std::string_view(read).substr(0, end));
                read.erase(0, end);
            }
            inTurn += boxLines(read);
            EXPECT_EQ(inTurn, text);
        }
    }
}

TEST(LinesPieces, WholeLinesEndAfterALineEndNoByteCanChange) {
    EXPECT_EQ(endOfWholeLines(""), 0u);
    EXPECT_EQ(endOfWholeLines("\r"), 0u);
    EXPECT_EQ(endOfWholeLines("ab"), 0u);
    EXPECT_EQ(endOfWholeLines("ab\r"), 0u);
    EXPECT_EQ(endOfWholeLines("ab\r\n"), 4u);
    EXPECT_EQ(endOfWholeLines("ab\rc"), 3u);
    EXPECT_EQ(endOfWholeLines("a\r\nb\r"), 3u);
    EXPECT_EQ(endOfWholeLines("a\r\nb\nc"), 3u); // a lone LF is no line end here
}

TEST(LinesPieces, EndRightAfterTheLastLineEndWithin) {
    const std::string bytes = "ab\r\ncd\ref\r\ngh";
    EXPECT_EQ(endOfLinesPiece(bytes, 0, 100), bytes.size());
    EXPECT_EQ(endOfLinesPiece(bytes, 0, 8), 7u); // after the lone CR
    EXPECT_EQ(endOfLinesPiece(bytes, 0, 4), 4u); // after CR LF, its LF beyond the size
    EXPECT_EQ(endOfLinesPiece(bytes, 0, 3), 4u); // the CR within, its LF beyond
    EXPECT_EQ(endOfLinesPiece(bytes, 0, 2), 4u); // none within: the first one beyond
    EXPECT_EQ(endOfLinesPiece(bytes, 11, 1), bytes.size());
}

} // namespace
} // namespace zettori
