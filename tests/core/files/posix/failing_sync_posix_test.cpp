// Saves whose fsync fails, as on a disk that reports a write error only when the data is put on
// it. This binary is linked with -Wl,--wrap=fsync, so that every fsync of the program comes here;
// Windows has no such way to stand in for FlushFileBuffers, so these tests are POSIX only.
#include "child_process.h"
#include "files/file_replacement.h"
#include "files/interrupted_saves.h"
#include "temporary_directory.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Which files fsync fails for; set only in the child process that saves.
enum class FailingSync {
    None,
    Every,
    OfSeveralNames, // the target of an in-place save, not its backup or record
};

FailingSync failingSync = FailingSync::None;

bool syncFails(int file) {
    struct stat status {};
    return failingSync == FailingSync::Every ||
           (failingSync == FailingSync::OfSeveralNames && ::fstat(file, &status) == 0 &&
            S_ISREG(status.st_mode) && status.st_nlink > 1);
}

} // namespace

extern "C" int __real_fsync(int file);

extern "C" int __wrap_fsync(int file) {
    if (syncFails(file)) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(file);
}

namespace zettori {
namespace {

namespace fs = std::filesystem;

const std::error_code kIoError = std::make_error_code(std::errc::io_error);

int saveWhileSyncFails(FailingSync failing, const fs::path& target, const fs::path& dataFolder) {
    return test::inChild([&] {
        failingSync = failing;
        return test::resultOf(
            [&] { replaceFileAtomically(target, std::string(100000, 'n'), dataFolder); }, kIoError,
            target);
    });
}

// Replaced by a new file or rewritten in place, as a file of two names is.
TEST(FailingSync, FailsTheSaveKeepsTheOldFileAndLeavesNothing) {
    for (const bool twoNames : {false, true}) {
        const test::TemporaryDirectory directory;
        directory.write("doc", "old content\r\n");
        if (twoNames) {
            fs::create_hard_link(directory / "doc", directory / "other name");
        }
        const auto before = test::TemporaryDirectory::snapshotOf(directory.path());
        EXPECT_EQ(saveWhileSyncFails(FailingSync::Every, directory / "doc", directory.path()),
                  test::FailedAsExpected)
            << twoNames;
        EXPECT_EQ(test::TemporaryDirectory::snapshotOf(directory.path()), before) << twoNames;
    }
}

// The target's new content does not reach the disk, and neither does the old one put back: the
// save fails, and its backup and its record stay.
class FailingSyncOfTheTarget : public ::testing::Test {
protected:
    void SetUp() override {
        directory.write("doc", "old content\r\n");
        fs::create_hard_link(directory / "doc", directory / "other name");
        EXPECT_EQ(saveWhileSyncFails(FailingSync::OfSeveralNames, directory / "doc", data.path()),
                  test::FailedAsExpected);
        ASSERT_EQ(data.names().size(), 1u) << "no record";
    }

    test::TemporaryDirectory directory;
    test::TemporaryDirectory data;
};

// The backup stays whole, and the next start puts the old content back.
TEST_F(FailingSyncOfTheTarget, LeavesTheBackupWholeForTheNextStart) {
    std::string backup;
    for (const std::string& name : directory.names()) {
        if (name.ends_with(".bak")) {
            backup = directory.read(name);
        }
    }
    EXPECT_EQ(backup, "old content\r\n");
    const InterruptedSave repaired{directory / "doc", {}, {}};
    EXPECT_EQ(repairInterruptedSaves(data.path()), std::vector<InterruptedSave>{repaired});
    EXPECT_EQ(directory.read("other name"), "old content\r\n");
    EXPECT_EQ(directory.names(), (std::set<std::string>{"doc", "other name"}));
    EXPECT_TRUE(data.names().empty());
}

// A save of the file that ends afterwards makes the old content kept older than what the user
// saved since: the next start must not put it back.
TEST_F(FailingSyncOfTheTarget, IsSupersededByASaveThatEndsAfterIt) {
    replaceFileAtomically(directory / "doc", "saved later\r\n", data.path());
    EXPECT_EQ(repairInterruptedSaves(data.path()), std::vector<InterruptedSave>{});
    EXPECT_EQ(directory.read("other name"), "saved later\r\n");
    EXPECT_EQ(directory.names(), (std::set<std::string>{"doc", "other name"}));
    EXPECT_TRUE(data.names().empty());
}

} // namespace
} // namespace zettori
