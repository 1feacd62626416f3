#include "documents/document_folder.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

TEST(DocumentFolder, WritableProgramDirectoryKeepsTheFiles) {
    const test::TemporaryDirectory directory;
    fs::create_directory(directory / "program");
    EXPECT_EQ(chooseDocumentFolder(directory / "program", directory / "user" / "zettori"),
              directory / "program");
    EXPECT_FALSE(fs::exists(directory / "user"));
}

// A program folder that is gone and a data folder that would have to be made inside a regular
// file: both places are told, each with the system's reason.
TEST(DocumentFolder, NoUsableFolderTellsWhyForBoth) {
    const test::TemporaryDirectory directory;
    directory.write("data", "");
    try {
        chooseDocumentFolder(directory / "gone", directory / "data" / "zettori");
        FAIL() << "a folder was chosen";
    } catch (const NoDocumentFolder& failure) {
        EXPECT_EQ(failure.programFolder().folder, directory / "gone");
        EXPECT_FALSE(failure.programFolder().installed);
        EXPECT_TRUE(failure.programFolder().reason);
        EXPECT_EQ(failure.userDataFolder().path(), directory / "data" / "zettori");
        EXPECT_EQ(failure.userDataFolder().operation(), FileOperation::Create);
        EXPECT_TRUE(failure.userDataFolder().code());
    }
}

} // namespace
} // namespace zettori
