// POSIX side: permissions, symbolic links, and failures that need a child process.
#include "file_error.h"
#include "footer_file.h"
#include "platform/atomic_replace.h"
#include "temporary_directory.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zettori::platform {
namespace {

namespace fs = std::filesystem;

// Runs body in a child process and gives its exit code, so that limits and identities it takes
// on stay out of the test process.
int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int exitCodeOf(const std::function<void()>& operation, std::errc expected) {
    try {
        operation();
    } catch (const FileError& error) {
        return error.code() == expected ? 0 : 2;
    }
    return 1;
}

TEST(AtomicReplacePosix, KeepsPermissionsAndLinks) {
    const test::TemporaryDirectory directory;
    directory.write("target", "old");
    fs::permissions(directory / "target",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("target", directory / "link");
    replaceFileAtomically(directory / "link", "new");
    EXPECT_TRUE(fs::is_symlink(directory / "link"));
    EXPECT_EQ(directory.read("target"), "new");
    EXPECT_EQ(fs::status(directory / "target").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(directory.names(), (std::set<std::string>{"link", "target"}));
}

// A write that fails half-way, as on a full disk: the file size limit stops it the same way.
TEST(AtomicReplacePosix, FailedFooterSaveLeavesTheOldFileWhole) {
    const test::TemporaryDirectory directory;
    directory.write("fot.dat", "old footer\r\n");
    const int result = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        return exitCodeOf(
            [&] { saveFooterText(directory / "fot.dat", std::u16string(100000, u'x')); },
            std::errc::file_too_large);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(directory.read("fot.dat"), "old footer\r\n");
    EXPECT_EQ(directory.names(), std::set<std::string>{"fot.dat"});
}

// Root may write into any directory, so the refusal is shown as an ordinary user.
TEST(AtomicReplacePosix, ReadOnlyDirectoryRefusesTheReplacement) {
    const test::TemporaryDirectory directory;
    directory.write("doc", "old");
    const fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(directory.path(), readAndEnter);
    fs::permissions(directory / "doc", fs::perms::all);
    const int result = inChild([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return 3;
        }
        return exitCodeOf([&] { replaceFileAtomically(directory / "doc", "new"); },
                          std::errc::permission_denied);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(directory.read("doc"), "old");
    EXPECT_EQ(directory.names(), std::set<std::string>{"doc"});
}

} // namespace
} // namespace zettori::platform
