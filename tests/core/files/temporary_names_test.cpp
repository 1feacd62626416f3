/*
 * Checks how the name of a temporary or backup file is built from its target's name, and how such
 * a temporary file is recognised later. Building and recognising must agree on one pattern: a dot,
 * the target's name, a dot, a decimal number and the kind's ending.
 */
#include "files/temporary_names.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

// Lengths count in the system's own units, bytes on POSIX and UTF-16 units on Windows, so the same
// text can reach the limit of 255 at different points.
NativeName nativeOf(const std::u8string& name) {
    return fs::path(name).native();
}

TEST(TemporaryNames, AreHiddenBesideTheTargetsName) {
    EXPECT_EQ(sideFileName(SideFileKind::Temporary, nativeOf(u8"fot.dat"), 1234567, 255),
              nativeOf(u8".fot.dat.1234567.tmp"));
    EXPECT_EQ(sideFileName(SideFileKind::Backup, nativeOf(u8"文書.txt"), 0, 255),
              nativeOf(u8".文書.txt.0.bak"));
}

TEST(TemporaryNames, ShortenTheTargetsNameOnlyWhereItWouldNotFit) {
    // 239 is the most that fits beside the longest number: 1 + 239 + 1 + 10 + 4 = 255.
    const NativeName fits = nativeOf(std::u8string(239, u8'a'));
    EXPECT_EQ(sideFileName(SideFileKind::Temporary, fits, 4294967295u, 255).size(), 255u);
    // The cut is to 239 even with the one-digit number 7, giving 246 units, so how much of the
    // name is kept does not depend on the number.
    const NativeName tooLong = nativeOf(std::u8string(255, u8'a'));
    EXPECT_EQ(sideFileName(SideFileKind::Temporary, tooLong, 7, 255),
              nativeOf(u8"." + std::u8string(239, u8'a') + u8".7.tmp"));
}

// Four bytes in UTF-8 and a surrogate pair in UTF-16: a cut at the limit falls inside one.
TEST(TemporaryNames, AreNeverCutInsideACharacter) {
    // In UTF-8, 239 bytes end three bytes into the 60th character, leaving 236; in UTF-16, 239
    // units split a pair, leaving 238.
    std::u8string name;
    for (int i = 0; i < 127; ++i) {
        name += u8"𠮷";
    }
    const NativeName side = sideFileName(SideFileKind::Temporary, nativeOf(name), 7, 255);
    EXPECT_LE(side.size(), 255u);
    const std::u16string text = fs::path(side).u16string(); // throws on a cut character
    const std::u16string kept = text.substr(1, text.size() - 1 - std::u16string(u".7.tmp").size());
    EXPECT_TRUE(fs::path(name).u16string().starts_with(kept));
    // 239 units of the name fit beside the longest number; a cut character loses at most three.
    EXPECT_GE(side.size(), 1 + 239 - 3 + std::u16string(u".7.tmp").size());
}

TEST(TemporaryNames, AreRecognisedByTheirTargetAndPattern) {
    const NativeName target = nativeOf(u8"doc.txt");
    EXPECT_TRUE(isTemporaryFileName(nativeOf(u8".doc.txt.0.tmp"), target, 255));
    EXPECT_TRUE(isTemporaryFileName(nativeOf(u8".doc.txt.4294967295.tmp"), target, 255));
    // Each name misses the pattern in one way, such as an empty number, eleven digits where ten
    // are the most, or another target's name.
    for (const char8_t* name :
         {u8".doc.txt.0.bak", u8".doc.txt..tmp", u8".doc.txt.12345678901.tmp", u8".doc.txt.1a.tmp",
          u8".doc.txt.1.tmp~", u8"doc.txt.1.tmp", u8".doc.txt.tmp", u8".doc.tx.1.tmp"}) {
        EXPECT_FALSE(isTemporaryFileName(nativeOf(name), target, 255))
            << reinterpret_cast<const char*>(name);
    }
}

} // namespace
} // namespace zettori
