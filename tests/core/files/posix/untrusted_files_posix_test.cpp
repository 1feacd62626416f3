// Files of another user where the program reads back its own: records and backups planted by
// another user, another user's temporary file in a shared folder, the program's own files as a
// second copy sees them while they are written. Taking on another user needs root.
#include "child_process.h"
#include "files/content_digest.h"
#include "files/file_replacement.h"
#include "files/in_place_save_record.h"
#include "files/interrupted_saves.h"
#include "files/platform/atomic_replace.h"
#include "files/platform/file_error.h"
#include "files/platform/file_io.h"
#include "temporary_directory.h"
#include "test_names.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "root's old content\r\n";
const std::string kPlanted = "planted\r\n";

void skipUnlessRoot() {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can take on another user";
    }
}

void giveTo(const fs::path& path, const test::User& user) {
    ASSERT_EQ(::chown(path.c_str(), user.id, user.group), 0) << path;
}

void makeOld(const fs::path& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// What another user plants for root's next start: a record whose backup holds their text and
// names root's config as its target, a cut-short save of it as far as its content goes.
struct Planting {
    const char* name;
    bool dataFolderOfNobody; // the data folder is theirs
    bool dataFolderShared;   // anyone may write it
    bool recordOfNobody;     // the record is theirs
    bool backupOfNobody;     // the backup is theirs
    std::vector<InterruptedSave> (*told)(const fs::path& config, const fs::path& backup);
};

void PrintTo(const Planting& planting, std::ostream* out) {
    *out << planting.name;
}

std::vector<InterruptedSave> nothing(const fs::path&, const fs::path&) {
    return {};
}

std::vector<InterruptedSave> untrustedBackup(const fs::path& config, const fs::path& backup) {
    return {{config, backup, FileProblem::OpenToOtherUsers}};
}

class PlantedFiles : public ::testing::TestWithParam<Planting> {};

TEST_P(PlantedFiles, ChangeNothingOfRoots) {
    skipUnlessRoot();
    const Planting& planting = GetParam();
    const test::TemporaryDirectory directory;
    const fs::path config = directory / "config";
    const fs::path data = directory / "data";
    fs::create_directory(data);
    directory.write("config", kOld.substr(0, 5) + kPlanted.substr(5));
    fs::create_hard_link(config, directory / "config link");
    directory.write("precious.txt", "root's precious text\r\n");
    std::error_code ignored;
    const InPlaceSave save{config,
                           directory / ".config.7.tmp",
                           directory / ".config.7.bak",
                           kPlanted.size(),
                           platform::inspectFile(config, ignored).identity,
                           blockDigests(kPlanted)};
    test::TemporaryDirectory::writeFile(data / ".unfinished-save.7", recordBytes(save));
    directory.write(".config.7.bak", kOld);
    fs::permissions(data / ".unfinished-save.7", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(directory / ".config.7.bak", fs::perms::owner_read | fs::perms::owner_write);
    if (planting.dataFolderOfNobody) {
        giveTo(data, test::kNobody);
    }
    if (planting.dataFolderShared) {
        fs::permissions(data, fs::perms::all | fs::perms::sticky_bit);
    }
    if (planting.recordOfNobody) {
        giveTo(data / ".unfinished-save.7", test::kNobody);
    }
    if (planting.backupOfNobody) {
        giveTo(directory / ".config.7.bak", test::kNobody);
    }
    const auto before = test::TemporaryDirectory::snapshotOf(directory.path());
    const auto dataBefore = test::TemporaryDirectory::snapshotOf(data);
    EXPECT_EQ(repairInterruptedSaves(data), planting.told(config, save.backup));
    EXPECT_EQ(test::TemporaryDirectory::snapshotOf(directory.path()), before);
    if (planting.told == nothing) {
        EXPECT_EQ(test::TemporaryDirectory::snapshotOf(data), dataBefore);
    }
}

const Planting kPlantings[] = {
    {"the data folder is another user's", true, false, false, false, nothing},
    {"the data folder is open to all", false, true, true, true, nothing},
    {"the record is another user's", false, false, true, false, nothing},
    {"the backup is another user's", false, false, false, true, untrustedBackup},
};

INSTANTIATE_TEST_SUITE_P(Table, PlantedFiles, ::testing::ValuesIn(kPlantings),
                         [](const auto& info) { return test::testNameOf(info.param.name); });

// Root saving in a sticky folder leaves another user's file of the program's pattern, which may
// be that user's save going on; root's own stale one goes.
TEST(StaleTemporaryFiles, OfAnotherUserStay) {
    skipUnlessRoot();
    const test::TemporaryDirectory directory;
    fs::permissions(directory.path(), fs::perms::all | fs::perms::sticky_bit);
    directory.write("f", "old\r\n");
    directory.write(".f.77.tmp", "nobody's");
    directory.write(".f.78.tmp", "root's");
    giveTo(directory / ".f.77.tmp", test::kNobody);
    makeOld(directory / ".f.77.tmp");
    makeOld(directory / ".f.78.tmp");
    replaceFileAtomically(directory / "f", "new\r\n", directory.path());
    EXPECT_EQ(directory.names(), (std::set<std::string>{".f.77.tmp", "f"}));
    EXPECT_EQ(directory.read(".f.77.tmp"), "nobody's");
}

// A second copy of the program, here a child process, finds the files a save makes while the
// save holds them through the program's own making of them: it leaves them alone.
TEST(FilesMadeForASave, AreHeldFromTheirMaking) {
    const test::TemporaryDirectory directory;
    std::error_code error;
    const platform::OpenFile temporary = platform::OpenFile::create(
        directory / ".fot.dat.1.tmp", platform::OpenFile::Access::Private, error);
    ASSERT_FALSE(error);
    const platform::OpenFile record = platform::OpenFile::create(
        directory / ".unfinished-save.1", platform::OpenFile::Access::Private, error);
    ASSERT_FALSE(error);
    makeOld(directory / ".fot.dat.1.tmp");
    makeOld(directory / ".unfinished-save.1");
    EXPECT_EQ(test::inChild([&] {
                  removeStaleTemporaryFiles(directory / "fot.dat");
                  return repairInterruptedSaves(directory.path()).empty() ? 0 : 1;
              }),
              0);
    EXPECT_EQ(directory.names(), (std::set<std::string>{".fot.dat.1.tmp", ".unfinished-save.1"}));
}

// A file that cannot be opened is not a missing one: only a name that leads to no file is.
TEST(ReadFileIfPresent, TellsAFileThatCannotBeOpenedFromAMissingOne) {
    const test::TemporaryDirectory directory;
    fs::create_symlink("loop", directory / "loop");
    EXPECT_EQ(platform::readFileIfPresent(directory / "missing"), std::nullopt);
    EXPECT_EQ(platform::readFileIfPresent(directory / "link" / "missing"), std::nullopt);
    try {
        platform::readFileIfPresent(directory / "loop");
        ADD_FAILURE() << "a loop of links was read as missing";
    } catch (const FileError& failure) {
        EXPECT_EQ(failure.code(), std::errc::too_many_symbolic_link_levels);
        EXPECT_EQ(failure.path(), directory / "loop");
    }
}

// A new file is made as any new file of the user, which the umask opens to others to read.
TEST(NewFiles, AreMadeAsAnyOtherNewFile) {
    const test::TemporaryDirectory directory;
    const mode_t before = ::umask(022);
    replaceFileAtomically(directory / "new.txt", "new\r\n", directory.path());
    ::umask(before);
    struct stat status {};
    ::stat((directory / "new.txt").c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

// A folder the user may not write takes no new file, for the reason the system gives.
TEST(NewFiles, InAFolderTheUserMayNotWriteAreRefusedAsSuch) {
    const test::TemporaryDirectory directory;
    fs::create_directory(directory / "read-only");
    fs::permissions(directory / "read-only", fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
    const fs::path target = directory / "read-only" / "new.txt";
    const auto save = [&] { replaceFileAtomically(target, "new\r\n", directory.path()); };
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    const int result = ::geteuid() == 0 ? test::asUser(test::kNobody, save, denied, target)
                                        : test::resultOf(save, denied, target);
    EXPECT_EQ(result, test::FailedAsExpected);
    fs::permissions(directory / "read-only", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(fs::is_empty(directory / "read-only"));
}

} // namespace
} // namespace zettori

namespace zettori {
namespace {

// A rename that the system refuses at the last step, as over a file another file is mounted on,
// fails the save and takes its temporary file away again.
TEST(FailedRenames, LeaveNoTemporaryFile) {
    skipUnlessRoot();
    const test::TemporaryDirectory directory;
    directory.write("doc", "old\r\n");
    directory.write("mounted", "mounted\r\n");
    const fs::path target = directory / "doc";
    if (::mount((directory / "mounted").c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "cannot mount a file here: " << std::strerror(errno);
    }
    const std::shared_ptr<void> unmount(nullptr,
                                        [&](void*) { ::umount2(target.c_str(), MNT_DETACH); });
    EXPECT_EQ(test::resultOf([&] { replaceFileAtomically(target, "new\r\n", directory.path()); },
                             std::make_error_code(std::errc::device_or_resource_busy), target),
              test::FailedAsExpected);
    EXPECT_EQ(directory.names(), (std::set<std::string>{"doc", "mounted"}));
}

} // namespace
} // namespace zettori
