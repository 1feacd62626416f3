// Text that changes between ASCII, half-width katakana, two-byte characters, line ends and bytes
// that make no character every few bytes converts as its pieces do one by one, wherever it
// starts: the pieces are short enough to be converted a character at a time, the whole is not.
#include "text/cp932.h"
#include "text/cp932_passes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zettori {
namespace {

// Pieces of bytes none of which ends in a lead byte or starts with an LF, so that each reads the
// same alone as in the whole: characters, and bytes that make none.
const std::vector<std::string> kCharacters = {
    "\xB1",             // ｱ
    "\x82\xA0",         // あ
    "\x81\x81\x81\x81", // ＝＝: trail bytes that could be lead bytes
    "\x88\x9F\xB6\xC0", // 亜ｶﾀ
    " ab ",
    "\x8A\xBF\r\n",             // 漢 and a line end
    "\xA0\xFD\x80",             // single bytes of their own
    "\r",                       // a lone CR
    "\xDE\xDF\x8E\x9A\x8E\x9A", // ﾞﾟ字字
    "\x8E\x9A\xE0\x40",         // 字漾
    "\r\r\n",
    "0123456789abcdefg",
};
const std::vector<std::string> kNoCharacters = {
    "\x85\x40", // an undefined cell: the second byte is read again
    "\x81\x0A", // a lead byte before a byte that is no trail byte
    "\x81\r",   // a lead byte before a CR
};

// The offsets at which the pieces start, through two blocks of the conversion and more.
constexpr std::size_t kStarts = 40;

std::u16string decodedAs(std::string_view bytes, LineBreaks breaks) {
    std::u16string text;
    appendDecodedCp932(bytes, text, breaks);
    return text;
}

TEST(Cp932, ReadsTextThatChangesKindEveryFewBytesAsItsPieces) {
    const std::vector<std::string> withNoCharacters = [] {
        std::vector<std::string> pieces = kCharacters;
        pieces.insert(pieces.begin() + 4, kNoCharacters.begin(), kNoCharacters.end());
        return pieces;
    }();
    for (const LineBreaks breaks : {LineBreaks::AsCharacters, LineBreaks::OfTheBox}) {
        for (const auto* pieces : {&kCharacters, &withNoCharacters}) {
            for (std::size_t start = 0; start < kStarts; ++start) {
                std::string bytes(start, 'a');
                std::u16string text = decodedAs(bytes, breaks);
                for (int round = 0; round < 3; ++round) {
                    for (const std::string& piece : *pieces) {
                        bytes += piece;
                        text += decodedAs(piece, breaks);
                    }
                }
                EXPECT_EQ(decodedAs(bytes, breaks), text)
                    << "start " << start << ", breaks " << static_cast<int>(breaks);
            }
        }
    }
}

// Pieces of text none of which ends in a high surrogate or starts with a low one.
const std::vector<std::u16string> kTextPieces = {
    u"ｱ",      u"あ",           u" ab ",    u"😀",
    u"é",      u"\u2029",       u"\u2028x", u"\xD800",
    u"漢字ｶﾀ", u"\uF8F0\u00A5", u"\r\n",    u"0123456789abcdefg",
    u"\xDC00", u"＝＝",         u"ﾃﾞｰﾀ",
};

TEST(Cp932, WritesTextThatChangesKindEveryFewUnitsAsItsPieces) {
    for (const LineBreaks breaks : {LineBreaks::AsCharacters, LineBreaks::OfTheBox}) {
        for (std::size_t start = 0; start < kStarts; ++start) {
            std::u16string text(start, u'a');
            EncodedText pieces;
            appendEncodedCp932(text, pieces, breaks);
            for (int round = 0; round < 3; ++round) {
                for (const std::u16string& piece : kTextPieces) {
                    EncodedText one;
                    appendEncodedCp932(piece, one, breaks);
                    pieces.bytes += one.bytes;
                    for (const UnencodableCharacter& character : one.unencodable) {
                        pieces.unencodable.push_back(
                            {text.size() + character.offset, character.codePoint});
                    }
                    text += piece;
                }
            }
            EncodedText whole;
            appendEncodedCp932(text, whole, breaks);
            EXPECT_EQ(whole.bytes, pieces.bytes)
                << "start " << start << ", breaks " << static_cast<int>(breaks);
            EXPECT_EQ(whole.unencodable, pieces.unencodable) << "start " << start;
        }
    }
}

} // namespace
} // namespace zettori
