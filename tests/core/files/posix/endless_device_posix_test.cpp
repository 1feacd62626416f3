// POSIX side: a footer linked to a device that never ends is refused before anything is read.
#include "child_process.h"
#include "documents/footer_file.h"
#include "files/platform/file_error.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

// The sanitizers reserve more address space than the limit leaves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizer = true;
#else
constexpr bool kSanitizer = false;
#endif

// A reader that lacks the check reads until memory runs out; the child's address space is
// limited so that it fails soon instead of taking the machine's memory with it. AddressSanitizer
// reserves more address space than any such limit, so there the child runs without one.
int readInChild(const std::function<void()>& read) {
    return test::inChild([&] {
        if (!kSanitizer) {
            const rlimit limit{1ul << 30, 1ul << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        try {
            return test::resultOf(read, FileProblem::NotARegularFile);
        } catch (const std::bad_alloc&) {
            return 1;
        }
    });
}

TEST(EndlessDevice, IsRefusedBeforeAByteIsRead) {
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        const test::TemporaryDirectory directory;
        directory.write("hed.dat", "header\r\n");
        fs::create_symlink(device, directory / "fot.dat");
        EXPECT_EQ(readInChild([&] { readFooterBytes(directory / "fot.dat"); }),
                  test::FailedAsExpected)
            << device;
    }
}

} // namespace
} // namespace zettori
