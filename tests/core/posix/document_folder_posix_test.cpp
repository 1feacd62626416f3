// POSIX side: a program directory that is read-only by its permission bits.
#include "document_folder.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

// Read-only by its permission bits, which even root is held to here.
TEST(DocumentFolder, ReadOnlyProgramDirectoryUsesTheUsersFolder) {
    const test::TemporaryDirectory directory;
    fs::create_directory(directory / "program");
    fs::permissions(directory / "program",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const fs::path user = directory / "user" / "zettori";
    const fs::path chosen = chooseDocumentFolder(directory / "program", user);
    fs::permissions(directory / "program", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(chosen, user);
    EXPECT_TRUE(fs::is_directory(user));
}

} // namespace
} // namespace zettori
