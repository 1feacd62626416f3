// POSIX side: owners, groups, permissions, ACLs and extended attributes of a replaced file, with
// real users and groups. Taking on other users needs root; as anyone else these tests are skipped.
#include "child_process.h"
#include "files/file_replacement.h"
#include "files/interrupted_saves.h"
#include "temporary_directory.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOwner = 2001;
constexpr uid_t kMember = 2002;
constexpr uid_t kStranger = 2003;
constexpr gid_t kSharedGroup = 3000;

struct stat statusOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status;
}

std::string attribute(const fs::path& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return value;
}

void run(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(FileReplacementPermissions, StayAsTheyWere) {
    const test::TemporaryDirectory directory;
    directory.write("doc", "old");
    for (const mode_t mode : {0600u, 0640u, 0604u, 0755u}) {
        ::chmod((directory / "doc").c_str(), mode);
        replaceFileAtomically(directory / "doc", "new", directory.path());
        EXPECT_EQ(statusOf(directory / "doc").st_mode & 07777, mode);
    }
    EXPECT_EQ(directory.read("doc"), "new");
}

class FileReplacementPosix : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "only root can take on the other users of these tests";
        }
        fs::permissions(directory.path(), fs::perms::all);
    }

    fs::path file(const char* name) const { return directory / name; }

    void makeFile(const char* name, uid_t owner, gid_t group, mode_t mode) const {
        directory.write(name, "old content\r\n");
        ::chown(file(name).c_str(), owner, group);
        ::chmod(file(name).c_str(), mode);
    }

    // Saves as user in a child process, and kills the save after its first 4096 bytes where the
    // test needs one cut short.
    int saveAs(const test::User& user, const char* name, bool cutShort = false) const {
        return saveAs(user, file(name), directory.path(), cutShort);
    }
    int saveAs(const test::User& user, const fs::path& target, const fs::path& dataFolder,
               bool cutShort = false) const {
        return test::inChild([&] {
            if (!test::becomeUser(user)) {
                return int(test::CouldNotBecomeTheUser);
            }
            if (cutShort) {
                const rlimit limit{4096, 4096};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            return test::resultOf(
                [&] { replaceFileAtomically(target, std::string(100000, 'n'), dataFolder); });
        });
    }

    // The one name in the folder that the test did not make, of those that end as given.
    fs::path sideFile(const std::set<std::string>& made, std::string_view end = "") const {
        for (const std::string& name : directory.names()) {
            if (!made.contains(name) && name.ends_with(end)) {
                return directory / name;
            }
        }
        return {};
    }

    test::TemporaryDirectory directory;
    const test::User root{0, 0, {}};
};

// A save cut short leaves its temporary file; while it was written, only who may read the
// target could read it.
TEST_F(FileReplacementPosix, TheNewContentIsNeverOpenToMoreThanTheTarget) {
    makeFile("secret", kOwner, kSharedGroup, 0640);
    EXPECT_EQ(saveAs(root, "secret", true), 128 + SIGXFSZ);
    const struct stat temporary = statusOf(sideFile({"secret"}));
    EXPECT_EQ(temporary.st_mode & 07777, 0640u);
    EXPECT_EQ(temporary.st_uid, kOwner);
    EXPECT_EQ(temporary.st_gid, kSharedGroup);
    EXPECT_EQ(directory.read("secret"), "old content\r\n");
}

// Another member of the file's group saves it: the owner must still be able to write it.
TEST_F(FileReplacementPosix, ASharedFileKeepsItsOwnerGroupAndMode) {
    ::chown(directory.path().c_str(), kOwner, kSharedGroup);
    ::chmod(directory.path().c_str(), 02775);
    makeFile("shared", kOwner, kSharedGroup, 0664);
    EXPECT_EQ(saveAs({kMember, kMember, {kSharedGroup}}, "shared"), test::Succeeded);
    const struct stat saved = statusOf(file("shared"));
    EXPECT_EQ(saved.st_uid, kOwner);
    EXPECT_EQ(saved.st_gid, kSharedGroup);
    EXPECT_EQ(saved.st_mode & 07777, 0664u);
    EXPECT_EQ(directory.read("shared"), std::string(100000, 'n'));
    EXPECT_EQ(saveAs({kOwner, kOwner, {}}, "shared"), test::Succeeded);
    EXPECT_EQ(directory.names(), std::set<std::string>{"shared"});
}

// The sticky bit lets only a file's owner rename over it, as in /tmp.
TEST_F(FileReplacementPosix, AnotherUsersFileInAStickyFolderCanBeSaved) {
    ::chmod(directory.path().c_str(), 01777);
    makeFile("theirs", kOwner, kOwner, 0666);
    EXPECT_EQ(saveAs({kMember, kMember, {}}, "theirs"), test::Succeeded);
    EXPECT_EQ(directory.read("theirs"), std::string(100000, 'n'));
    EXPECT_EQ(statusOf(file("theirs")).st_uid, kOwner);
    EXPECT_EQ(directory.names(), std::set<std::string>{"theirs"});
}

TEST_F(FileReplacementPosix, AclsAndExtendedAttributesStay) {
    makeFile("doc", 0, 0, 0640);
    run("setfacl -m u:" + std::to_string(kStranger) + ":rw " + file("doc").string());
    ASSERT_EQ(::setxattr(file("doc").c_str(), "user.zettori.note", "kept", 4, 0), 0);
    const std::string acl = attribute(file("doc"), "system.posix_acl_access");
    ASSERT_FALSE(acl.empty());
    EXPECT_EQ(saveAs(root, "doc"), test::Succeeded);
    EXPECT_EQ(attribute(file("doc"), "system.posix_acl_access"), acl);
    EXPECT_EQ(attribute(file("doc"), "user.zettori.note"), "kept");
    EXPECT_EQ(statusOf(file("doc")).st_mode & 07777, 0660u); // the ACL's mask shows as the group's
}

// A folder whose default ACL would give a new file more than the old one had.
TEST_F(FileReplacementPosix, TheFoldersDefaultAclDoesNotComeIn) {
    makeFile("doc", 0, 0, 0600);
    run("setfacl -d -m u:" + std::to_string(kStranger) + ":rwx " + directory.path().string());
    EXPECT_EQ(saveAs(root, "doc"), test::Succeeded);
    EXPECT_EQ(attribute(file("doc"), "system.posix_acl_access"), "");
    EXPECT_EQ(statusOf(file("doc")).st_mode & 07777, 0600u);
}

// A file of two names is written in place; cut short, the old content stays whole beside it, the
// saving user's alone, so that the next start may trust it.
TEST_F(FileReplacementPosix, AnInPlaceSaveCutShortLeavesTheOldContentWhole) {
    makeFile("first", kOwner, kSharedGroup, 0640);
    fs::create_hard_link(file("first"), file("second"));
    EXPECT_EQ(saveAs(root, "first", true), 128 + SIGXFSZ);
    const fs::path backup = sideFile({"first", "second"}, ".bak");
    EXPECT_EQ(test::TemporaryDirectory::readFile(backup), "old content\r\n");
    EXPECT_EQ(statusOf(backup).st_mode & 07777, 0600u);
    EXPECT_EQ(statusOf(backup).st_uid, 0u);
    EXPECT_EQ(statusOf(file("first")).st_ino, statusOf(file("second")).st_ino);
}

TEST_F(FileReplacementPosix, AnInPlaceSaveKeepsEverything) {
    makeFile("first", kOwner, kSharedGroup, 0664);
    fs::create_hard_link(file("first"), file("second"));
    const ino_t inode = statusOf(file("first")).st_ino;
    EXPECT_EQ(saveAs({kMember, kMember, {kSharedGroup}}, "second"), test::Succeeded);
    EXPECT_EQ(directory.read("first"), std::string(100000, 'n'));
    EXPECT_EQ(statusOf(file("first")).st_ino, inode);
    EXPECT_EQ(statusOf(file("first")).st_uid, kOwner);
    EXPECT_EQ(directory.names(), (std::set<std::string>{"first", "second"}));
}

// The next start puts the old content back in place, also after the clean-up of a later run's
// save, which must not take the backup for a temporary file. The records are in root's own data
// folder: the folder of the target, which others may write, holds none.
TEST_F(FileReplacementPosix, AnInPlaceSaveCutShortIsRepairedAtTheNextStart) {
    makeFile("first", kOwner, kSharedGroup, 0640);
    fs::create_hard_link(file("first"), file("second"));
    const test::TemporaryDirectory data;
    EXPECT_EQ(saveAs(root, file("first"), data.path(), true), 128 + SIGXFSZ);
    ASSERT_NE(directory.read("first"), "old content\r\n");
    for (const std::string& name : directory.names()) {
        fs::last_write_time(directory / name,
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    removeStaleTemporaryFiles(file("first"));
    const InterruptedSave repaired{file("first"), {}, {}};
    EXPECT_EQ(repairInterruptedSaves(data.path()), std::vector<InterruptedSave>{repaired});
    EXPECT_EQ(directory.read("second"), "old content\r\n");
    EXPECT_EQ(statusOf(file("first")).st_uid, kOwner);
    EXPECT_EQ(directory.names(), (std::set<std::string>{"first", "second"}));
}

// A new file of the owner's could not have this group, so the file is written in place.
TEST_F(FileReplacementPosix, AGroupTheOwnerIsNoMemberOfStays) {
    ::chown(directory.path().c_str(), kOwner, kOwner);
    makeFile("doc", kOwner, kSharedGroup, 0664);
    EXPECT_EQ(saveAs({kOwner, kOwner, {}}, "doc"), test::Succeeded);
    EXPECT_EQ(statusOf(file("doc")).st_gid, kSharedGroup);
    EXPECT_EQ(directory.read("doc"), std::string(100000, 'n'));
    EXPECT_EQ(directory.names(), std::set<std::string>{"doc"});
}

// Files the user may write in a folder where the user may make no file are written in place,
// with their backup in the user's data folder; a file the user may not write stays refused.
TEST_F(FileReplacementPosix, AWritableFileInAFolderOfOthersIsWrittenInPlace) {
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
    };
    const Case cases[] = {{"root's", 0, 0666}, {"own", kOwner, 0644}, {"group's", 0, 0664}};
    const fs::path folder = file("root's folder");
    const fs::path data = file("data");
    fs::create_directory(folder);
    fs::create_directory(data);
    ::chown(data.c_str(), kOwner, kOwner);
    ::chmod(folder.c_str(), 0755);
    const test::User owner{kOwner, kOwner, {kSharedGroup}};
    for (const Case& row : cases) {
        test::TemporaryDirectory::writeFile(folder / row.name, "old content\r\n");
        ::chown((folder / row.name).c_str(), row.owner, kSharedGroup);
        ::chmod((folder / row.name).c_str(), row.mode);
        EXPECT_EQ(saveAs(owner, folder / row.name, data), test::Succeeded) << row.name;
        EXPECT_EQ(test::TemporaryDirectory::readFile(folder / row.name), std::string(100000, 'n'));
        EXPECT_EQ(statusOf(folder / row.name).st_uid, row.owner);
        EXPECT_EQ(statusOf(folder / row.name).st_mode & 07777, row.mode);
    }
    // A link of the user's own folder to a file there is saved the same way.
    fs::create_symlink(folder / "root's", file("link"));
    EXPECT_EQ(saveAs(owner, file("link"), data), test::Succeeded);
    EXPECT_TRUE(fs::is_symlink(file("link")));
    test::TemporaryDirectory::writeFile(folder / "read-only", "old content\r\n");
    ::chmod((folder / "read-only").c_str(), 0644);
    EXPECT_EQ(test::asUser(
                  owner, [&] { replaceFileAtomically(folder / "read-only", "new", data); },
                  std::make_error_code(std::errc::permission_denied), folder / "read-only"),
              test::FailedAsExpected);
    EXPECT_EQ(test::TemporaryDirectory::readFile(folder / "read-only"), "old content\r\n");
    EXPECT_TRUE(fs::is_empty(data));
    EXPECT_EQ(directory.names(), (std::set<std::string>{"data", "link", "root's folder"}));
}

// A file its owner may write but not read, in the owner's folder, is replaced like any other.
TEST_F(FileReplacementPosix, AWriteOnlyFileIsSaved) {
    ::chown(directory.path().c_str(), kOwner, kOwner);
    makeFile("write-only", kOwner, kOwner, 0222);
    EXPECT_EQ(saveAs({kOwner, kOwner, {}}, "write-only"), test::Succeeded);
    EXPECT_EQ(statusOf(file("write-only")).st_mode & 07777, 0222u);
    EXPECT_EQ(statusOf(file("write-only")).st_uid, kOwner);
    EXPECT_EQ(directory.read("write-only"), std::string(100000, 'n'));
    EXPECT_EQ(directory.names(), std::set<std::string>{"write-only"});
}

// Another copy of the program, started while this one saves, finds the save's temporary file and
// its record as if an earlier run had left them: they stay while their writer holds them.
TEST(FilesOfASaveGoingOn, StayWhileTheirWriterHoldsThem) {
    const test::TemporaryDirectory directory;
    for (const char* name : {".fot.dat.1.tmp", ".unfinished-save.1"}) {
        directory.write(name, "being written");
        fs::last_write_time(directory / name,
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    const fs::path temporary = directory / ".fot.dat.1.tmp";
    const fs::path record = directory / ".unfinished-save.1";
    const int heldTemporary = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    const int heldRecord = ::open(record.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(heldTemporary, LOCK_EX), 0);
    ASSERT_EQ(::flock(heldRecord, LOCK_EX), 0);
    removeStaleTemporaryFiles(directory / "fot.dat");
    EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{});
    EXPECT_EQ(directory.names(), (std::set<std::string>{".fot.dat.1.tmp", ".unfinished-save.1"}));
    ::close(heldTemporary);
    ::close(heldRecord);
    removeStaleTemporaryFiles(directory / "fot.dat");
    EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{});
    EXPECT_TRUE(directory.names().empty());
}

} // namespace
} // namespace zettori
