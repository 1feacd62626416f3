// Files that are not what the program expects: it reports them and loses nothing.
#include "documents/footer_file.h"
#include "files/file_replacement.h"
#include "footer_editor.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

class Faults : public ::testing::Test {
protected:
    test::TemporaryDirectory directory;
};

TEST_F(Faults, LargeFooterAndNulBytesSurviveLoadAndSave) {
    std::string large;
    large.reserve(50u << 20);
    while (large.size() < (50u << 20)) {
        // Each line has 22 bytes and is added whole, so the text ends 16 bytes past 50 MiB, at
        // 52428816.
        large += "\x93\xFA\x96\x7B\x8C\xEA\xB1\xB2 readme text\r\n";
    }
    // The length is given because the constructor would otherwise stop at the first NUL and keep
    // only the "a".
    const std::string withNul("a\0b\r\n\0\r\n", 8);
    for (const std::string& footer : {large, withNul}) {
        directory.write("fot.dat", footer);
        replaceFileAtomically(directory / "fot.dat",
                              test::savedUnchanged(readFooterBytes(directory / "fot.dat")),
                              directory.path());
        // EXPECT_EQ would print both texts on a failure, some 50 MiB each.
        EXPECT_TRUE(directory.read("fot.dat") == footer);
        EXPECT_EQ(directory.names(), std::set<std::string>{"fot.dat"});
    }
}

} // namespace
} // namespace zettori
