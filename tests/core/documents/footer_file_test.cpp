#include "documents/footer_file.h"
#include "files/file_replacement.h"
#include "files/special_files.h"
#include "footer_editor.h"
#include "temporary_directory.h"
#include "text_lines.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

class FooterFile : public ::testing::Test {
protected:
    test::TemporaryDirectory directory;
    std::filesystem::path path = footerPath(directory.path());
};

TEST_F(FooterFile, MissingFileIsMadeEmpty) {
    EXPECT_EQ(readFooterBytes(path), "");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
    FooterInPieces pieces(path);
    EXPECT_FALSE(std::filesystem::exists(path)) << "made before the first piece";
    EXPECT_EQ(pieces.next(10), "");
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(FooterFile, EnsureNeverEmptiesAnExistingFile) {
    directory.write("fot.dat", "keep");
    EnsureFooterFile(path);
    EXPECT_EQ(directory.read("fot.dat"), "keep");
}

TEST_F(FooterFile, LoadAndSaveWithoutEditsKeepTheFile) {
    const std::pair<std::string, std::string> cycles[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"\r\n", "\r\n"},
        {"a\r\n\r\n", "a\r\n\r\n"},
        {"a\r\nb", "a\r\nb\r\n"}, // the missing line end is added once
        {"", "\r\n"},             // an empty editor saves as one empty line
    };
    for (const auto& [before, after] : cycles) {
        directory.write("fot.dat", before);
        for (int cycle = 0; cycle < 3; ++cycle) {
            replaceFileAtomically(path, test::savedUnchanged(readFooterBytes(path)),
                                  directory.path());
            EXPECT_EQ(directory.read("fot.dat"), after) << before;
        }
    }
}

// A footer linked to a file that is not there yet is an empty footer until its first save,
// which makes the file the link names and keeps the link.
TEST_F(FooterFile, ALinkToNoFileIsAnEmptyFooter) {
    if (test::symbolicLinks() != test::Links::Shown) {
        GTEST_SKIP() << test::whyLinksAreNotShown();
    }
    const test::SymbolicLink link("footer.txt", path);
    EXPECT_EQ(readFooterBytes(path), "");
    EXPECT_FALSE(std::filesystem::exists(directory / "footer.txt"));
    replaceFileAtomically(path, PrintLine(u"ｱ").bytes, directory.path());
    EXPECT_EQ(directory.read("footer.txt"), "\xB1\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

} // namespace
} // namespace zettori
