/*
 * Checks that a program folder the user can write to is chosen as it stands, and that the user's
 * own folder is then not created.
 */
#include "document_folder.h"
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

} // namespace
} // namespace zettori
