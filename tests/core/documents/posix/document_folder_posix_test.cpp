// POSIX side: folders that are read-only by their permission bits, which even root is held to
// here, and the folders of installed programs, which root could write to.
#include "child_process.h"
#include "documents/document_folder.h"
#include "files/platform/user_data_folder.h"
#include "temporary_directory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pwd.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

void makeReadOnly(const fs::path& folder) {
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(DocumentFolder, ReadOnlyProgramDirectoryUsesTheUsersFolder) {
    const test::TemporaryDirectory directory;
    fs::create_directory(directory / "program");
    makeReadOnly(directory / "program");
    const fs::path user = directory / "user" / "zettori";
    EXPECT_EQ(chooseDocumentFolder(directory / "program", user), user);
    EXPECT_TRUE(fs::is_directory(user));
}

// The folder the program makes is the user's alone; one that others may write, as the program's
// folder or as the user's data folder, is not used, as ssh uses no such folder.
TEST(DocumentFolder, IsTheUsersAlone) {
    const test::TemporaryDirectory directory;
    const fs::path user = directory / "data" / "zettori";
    fs::create_directory(directory / "shared program");
    fs::permissions(directory / "shared program", fs::perms::all);
    EXPECT_EQ(chooseDocumentFolder(directory / "shared program", user), user);
    EXPECT_EQ(fs::status(user).permissions(), fs::perms::owner_all);
    fs::permissions(user, fs::perms::group_write, fs::perm_options::add);
    try {
        chooseDocumentFolder(directory / "shared program", user);
        ADD_FAILURE() << "a folder others may write was chosen";
    } catch (const NoDocumentFolder& failure) {
        EXPECT_EQ(failure.programFolder().reason, make_error_code(FileProblem::OpenToOtherUsers));
        EXPECT_EQ(failure.userDataFolder().path(), user);
        EXPECT_EQ(failure.userDataFolder().code(), make_error_code(FileProblem::OpenToOtherUsers));
    }
}

// Another user's folder is not the user's own, even where nobody else may write it.
TEST(DocumentFolder, OfAnotherUserIsNotUsed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    const test::TemporaryDirectory directory;
    fs::create_directory(directory / "nobody's");
    ::chown((directory / "nobody's").c_str(), test::kNobody.id, test::kNobody.group);
    EXPECT_EQ(chooseDocumentFolder(directory / "nobody's", directory / "root's"),
              directory / "root's");
}

// Root may write to these folders; only root sees the difference.
TEST(DocumentFolder, InstalledProgramUsesTheUsersFolderEvenForRoot) {
    const test::TemporaryDirectory directory;
    for (const char* installed : {"/usr/bin", "/usr/local/bin", "/opt"}) {
        EXPECT_EQ(chooseDocumentFolder(installed, directory / "user"), directory / "user")
            << installed;
    }
}

struct Unusable {
    const char* what;
    fs::path programFolder;
    bool installed;
    std::error_code programReason;
    fs::path userFolder;
    FileOperation userOperation;
    std::errc userReason;
};

TEST(DocumentFolder, NoUsableFolderGivesTheSystemsReasons) {
    const test::TemporaryDirectory directory;
    fs::create_directory(directory / "program");
    makeReadOnly(directory / "program");
    directory.write("file", "");
    fs::create_directory(directory / "read-only");
    makeReadOnly(directory / "read-only");
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    const Unusable cases[] = {
        {"XDG_DATA_HOME a regular file", directory / "program", false, denied,
         directory / "file" / "zettori", FileOperation::Create, std::errc::not_a_directory},
        {"data folder read-only", directory / "program", false, denied, directory / "read-only",
         FileOperation::Write, std::errc::permission_denied},
        {"program folder a regular file", directory / "file", false,
         std::make_error_code(std::errc::not_a_directory), directory / "file" / "zettori",
         FileOperation::Create, std::errc::not_a_directory},
        {"installed under /usr", "/usr/bin", true, std::error_code(),
         directory / "file" / "zettori", FileOperation::Create, std::errc::not_a_directory},
    };
    for (const Unusable& unusable : cases) {
        SCOPED_TRACE(unusable.what);
        try {
            chooseDocumentFolder(unusable.programFolder, unusable.userFolder);
            ADD_FAILURE() << "a folder was chosen";
        } catch (const NoDocumentFolder& failure) {
            EXPECT_EQ(failure.programFolder().folder, unusable.programFolder);
            EXPECT_EQ(failure.programFolder().installed, unusable.installed);
            EXPECT_EQ(failure.programFolder().reason, unusable.programReason);
            EXPECT_EQ(failure.userDataFolder().path(), unusable.userFolder);
            EXPECT_EQ(failure.userDataFolder().operation(), unusable.userOperation);
            EXPECT_EQ(failure.userDataFolder().code(), std::make_error_code(unusable.userReason));
        }
    }
}

// Without HOME the user's data folder is under the home the user database names, which for nobody
// is a folder that does not exist and that nobody cannot make; nor may nobody write in the
// program's folder, one of root's here, wherever the build folder lies and whoever may write
// there. Root-only: the child becomes nobody.
TEST(DocumentFolder, NoHomeTellsWhyForBothPlaces) {
    const passwd* nobody = getpwuid(test::kNobody.id);
    if (geteuid() != 0 || !nobody || fs::exists(nobody->pw_dir)) {
        GTEST_SKIP() << "needs root, and a user nobody whose home folder does not exist";
    }
    const fs::path expected = fs::path(nobody->pw_dir) / ".local" / "share" / "zettori";
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    const test::TemporaryDirectory programFolder;
    const int result = test::inChild([&] {
        if (!test::becomeUser(test::kNobody)) {
            return 3;
        }
        unsetenv("HOME");
        unsetenv("XDG_DATA_HOME");
        try {
            chooseDocumentFolder(programFolder.path(), platform::userDataFolder());
        } catch (const NoDocumentFolder& failure) {
            return failure.programFolder().reason == denied &&
                           failure.userDataFolder().path() == expected &&
                           failure.userDataFolder().code() == denied
                       ? 0
                       : 2;
        }
        return 1;
    });
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace zettori
