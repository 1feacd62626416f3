// Both builds, iconv's and Windows' converter, must read and write exactly the same bytes. The
// digest covers every character of the Basic Multilingual Plane, a few beyond it, every single
// byte and every lead byte with every trail byte; a difference between the platforms changes it.
#include "cp932.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace zettori {
namespace {

// The result depends on the order of the add calls as well as on the bytes, because each step
// multiplies what came before. The multiplication wraps modulo 2^64, which unsigned arithmetic
// defines.
class Digest {
public:
    void add(std::string_view bytes) {
        for (const char byte : bytes) {
            // Where char is signed, a byte such as 0x82 would widen with its upper bits set and
            // change the value, so the cast keeps the digest equal on every platform.
            m_value = (m_value ^ static_cast<unsigned char>(byte)) * 0x100000001B3u;
        }
    }
    void add(std::u16string_view text) {
        for (const char16_t unit : text) {
            // Low byte first by arithmetic, not by copying memory, so the machine's byte order has
            // no effect: U+3042 adds 42 and then 30.
            add(std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
        }
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 0xCBF29CE484222325u; // FNV-1a
};

std::uint64_t writingDigest() {
    std::u16string everyCharacter;
    // The counter is wider than char16_t, which would wrap at 0xFFFF and never end the loop.
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        everyCharacter.push_back(static_cast<char16_t>(c));
        // The line end keeps neighbours apart: without it U+DBFF and U+DC00, which follow each
        // other here, would be read as one surrogate pair.
        everyCharacter.push_back(u'\n');
    }
    everyCharacter += u"😀\n𠮷\n\U0010FFFF\n";
    const EncodedText encoded = encodeCp932(everyCharacter);
    Digest digest;
    digest.add(encoded.bytes);
    for (const UnencodableCharacter& character : encoded.unencodable) {
        // Offsets count units of the text, and character c stands at 2 * (c - 1) because of the
        // line ends. So é, U+00E9, adds "464:233" when it is reported.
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
            // Marks where each reading ends, since two bytes may read as one character or as two:
            // 82 A0 gives one, 85 40 gives U+FFFD and then @.
            digest.add(u"|");
        }
    }
    return digest.value();
}

TEST(Cp932Digest, WritingIsTheSameOnEveryPlatform) {
    EXPECT_EQ(writingDigest(), 4873983111297098886u);
}

TEST(Cp932Digest, ReadingIsTheSameOnEveryPlatform) {
    EXPECT_EQ(readingDigest(), 17663345681954465723u);
}

} // namespace
} // namespace zettori
