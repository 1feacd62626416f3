/*
 * Checks the platform's file functions against real files, in a temporary folder that the fixture
 * makes anew for each test. A test writes its starting files through the fixture, calls the
 * function and compares the disk with what it should hold; a call that must fail goes through
 * errorOf, which hands the thrown FileError back as a value. The last test compares with a folder
 * that the build passes in as ZETTORI_TEST_BINARY_DIR.
 */
#include "file_error.h"
#include "platform/atomic_replace.h"
#include "platform/file_attributes.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

namespace zettori::platform {
namespace {

namespace fs = std::filesystem;

class FileSystem : public ::testing::Test {
protected:
    test::TemporaryDirectory directory;

    // Only FileError is caught, so an exception of another type leaves the helper and fails the
    // test. ADD_FAILURE records a missing error and goes on, because FAIL cannot be used in a
    // function that returns a value; the made-up error then lets the caller finish its
    // comparisons.
    template <typename Operation> FileError errorOf(Operation operation) {
        try {
            operation();
        } catch (const FileError& error) {
            return error;
        }
        ADD_FAILURE() << "no error";
        return FileError(FileOperation::Read, {}, {});
    }
};

TEST_F(FileSystem, FileExistsCountsPlainFilesOnly) {
    directory.write("plain", "x");
    fs::create_directory(directory / "folder");
    EXPECT_TRUE(FileExists(directory / "plain"));
    EXPECT_FALSE(FileExists(directory / "missing"));
    EXPECT_FALSE(FileExists(directory / "folder"));
}

TEST_F(FileSystem, ReadsTheWholeFile) {
    std::string bytes(100000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Since 7 is odd, the values run through all 256 bytes before repeating, with NUL, CR and
        // LF among them: stopping at a NUL or translating line ends would show.
        bytes[i] = static_cast<char>(i * 7);
    }
    directory.write("data", bytes);
    EXPECT_EQ(readFile(directory / "data"), bytes);
    directory.write("empty", "");
    EXPECT_EQ(readFile(directory / "empty"), "");
}

TEST_F(FileSystem, ReadErrorsNameThePathAndTheReason) {
    fs::create_directory(directory / "folder");
    const FileError missing = errorOf([&] { readFile(directory / "missing"); });
    EXPECT_EQ(missing.operation(), FileOperation::Read);
    EXPECT_EQ(missing.code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(missing.path(), directory / "missing");
    EXPECT_NE(std::string(missing.what()).find("missing"), std::string::npos);
    EXPECT_NE(std::string(missing.what()).find(missing.code().message()), std::string::npos);
    EXPECT_EQ(errorOf([&] { readFile(directory / "folder"); }).code(), std::errc::is_a_directory);
}

TEST_F(FileSystem, CreateEmptyFileIfMissingKeepsWhatIsThere) {
    createEmptyFileIfMissing(directory / "new");
    EXPECT_EQ(directory.read("new"), "");
    directory.write("old", "content");
    createEmptyFileIfMissing(directory / "old");
    EXPECT_EQ(directory.read("old"), "content");
    const FileError error = errorOf([&] { createEmptyFileIfMissing(directory / "no" / "file"); });
    EXPECT_EQ(error.operation(), FileOperation::Create);
}

TEST_F(FileSystem, ReplaceWritesNewAndReplacesLongerFiles) {
    replaceFileAtomically(directory / "doc", "new");
    EXPECT_EQ(directory.read("doc"), "new");
    // Five bytes go over 10000: writing in place without cutting the file would leave 9995 old
    // ones behind.
    directory.write("doc", std::string(10000, 'x'));
    replaceFileAtomically(directory / "doc", "short");
    EXPECT_EQ(directory.read("doc"), "short");
    EXPECT_EQ(directory.names(), std::set<std::string>{"doc"});
}

TEST_F(FileSystem, ReplaceRefusesWhatCannotBeWrittenAndLeavesItAlone) {
    directory.write("readonly", "old");
    // The folder stays writable, so on POSIX a plain rename over this file would succeed; the
    // refusal has to come from the file's own permissions.
    fs::permissions(directory / "readonly",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::create_directory(directory / "folder");
    const fs::path targets[] = {directory / "readonly", directory / "folder",
                                directory / "missing" / "doc"};
    for (const fs::path& target : targets) {
        const FileError error = errorOf([&] { replaceFileAtomically(target, "new"); });
        EXPECT_EQ(error.operation(), FileOperation::Write);
        EXPECT_EQ(error.path(), target);
    }
    EXPECT_EQ(directory.read("readonly"), "old");
    EXPECT_TRUE(fs::is_directory(directory / "folder"));
    EXPECT_EQ(directory.names(), (std::set<std::string>{"folder", "readonly"}));
}

TEST_F(FileSystem, ProgramDirectoryHoldsTheRunningProgram) {
    // Compares the folders themselves, so another spelling of the same path passes.
    EXPECT_TRUE(fs::equivalent(ProgramDirectory(), ZETTORI_TEST_BINARY_DIR));
}

} // namespace
} // namespace zettori::platform
