// POSIX side: a disk that fills up during a save, on a small tmpfs the test mounts. Mounting
// needs root and a system that allows it; elsewhere the test says so and is skipped.
#include "file_error.h"
#include "footer_file.h"
#include "temporary_directory.h"
#include "text_lines.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

// Saves more than a tiny file system can hold and checks that the old file survives. SetUp mounts
// the disk inside the temporary directory, each test hands its save function to the shared check,
// and TearDown unmounts before the directory member is destroyed.
class DiskFull : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(disk());
        if (::mount("tmpfs", disk().c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); the disk-full case needs root and mount rights";
        }
        // GoogleTest runs TearDown even after a skip in SetUp, so this flag keeps it from
        // unmounting what was never mounted.
        m_mounted = true;
    }
    void TearDown() override {
        if (m_mounted) {
            ::umount2(disk().c_str(), MNT_DETACH);
        }
    }
    fs::path disk() const { return directory / "disk"; }

    void expectFullDiskKeepsTheOldFile(const std::function<void(const fs::path&)>& save) {
        const fs::path file = disk() / "file";
        test::TemporaryDirectory::writeFile(file, "old content\r\n");
        try {
            save(file);
            ADD_FAILURE() << "the save did not fail";
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), std::errc::no_space_on_device);
        }
        EXPECT_EQ(test::TemporaryDirectory::readFile(file), "old content\r\n");
        // The old file must be the only entry: a temporary file left by the failed save would make
        // the count 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(disk()), fs::directory_iterator()), 1);
    }

    test::TemporaryDirectory directory;

private:
    bool m_mounted = false;
};

TEST_F(DiskFull, FooterSaveKeepsTheOldFooter) {
    // Even at one byte a character, 200000 characters are about three times the 65536 bytes of the
    // disk, so the save cannot fit.
    expectFullDiskKeepsTheOldFile(
        [](const fs::path& file) { saveFooterText(file, std::u16string(200000, u'漢')); });
}

TEST_F(DiskFull, DocumentSaveKeepsTheOldDocument) {
    expectFullDiskKeepsTheOldFile(
        [](const fs::path& file) { writeLineFile(file, std::u16string(200000, u'x')); });
}

} // namespace
} // namespace zettori
