#include "files/platform/file_io.h"

#include "files/platform/file_error.h"
#include "files/platform/posix/file_descriptor.h"
#include "files/platform/posix/last_error.h"
#include "files/platform/posix/regular_file.h"

#include <algorithm>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

namespace zettori::platform {

namespace {

// Opens without waiting, which a FIFO without a writer would do, and refuses what is not a
// regular file before a byte is read: a device such as /dev/zero never ends. Nothing when no
// file stands under path.
std::optional<FileDescriptor> openRegularFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen() && errno == ENOENT) {
        return std::nullopt;
    }
    if (const std::error_code error = checkRegularFile(file.get())) {
        throw FileError(FileOperation::Read, path, error);
    }
    return file;
}

// All of the file up to limit bytes, also when it grows while it is read.
std::string readAll(const FileDescriptor& file, const std::filesystem::path& path,
                    std::size_t limit) {
    struct stat status {};
    ::fstat(file.get(), &status);
    std::string content;
    content.resize(std::min(static_cast<std::size_t>(status.st_size) + 1, limit));
    std::size_t filled = 0;
    while (filled < limit) {
        if (filled == content.size()) {
            content.resize(std::min(content.size() * 2, limit));
        }
        const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (got == 0) {
            break;
        }
        if (got < 0 && errno != EINTR) {
            throw FileError(FileOperation::Read, path, lastError());
        }
        filled += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    content.resize(filled);
    return content;
}

} // namespace

std::optional<std::string> readFileIfPresent(const std::filesystem::path& path) {
    return readFileStartIfPresent(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> readFileStartIfPresent(const std::filesystem::path& path,
                                                  std::size_t limit) {
    const std::optional<FileDescriptor> file = openRegularFile(path);
    if (!file) {
        return std::nullopt;
    }
    return readAll(*file, path, limit);
}

void createEmptyFileIfMissing(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.isOpen() && errno != EEXIST) {
        throw FileError(FileOperation::Create, path, lastError());
    }
    if (file.isOpen()) {
        if (const std::error_code error = file.close()) {
            throw FileError(FileOperation::Create, path, error);
        }
    }
}

} // namespace zettori::platform
