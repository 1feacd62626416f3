/*
 * Reads whole files and creates missing ones empty through POSIX calls, turning failures into a
 * FileError with the operation, path and reason. Reading goes on until the system reports the end,
 * so the size asked for beforehand is only a first guess.
 */
#include "platform/file_io.h"

#include "file_error.h"
#include "platform/posix/file_descriptor.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace zettori::platform {

namespace {

[[noreturn]] void fail(FileOperation operation, const std::filesystem::path& path,
                       std::error_code reason) {
    throw FileError(operation, path, reason);
}

} // namespace

std::string readFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen()) {
        fail(FileOperation::Read, path, FileDescriptor::lastError());
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        fail(FileOperation::Read, path, FileDescriptor::lastError());
    }
    if (S_ISDIR(status.st_mode)) {
        fail(FileOperation::Read, path, std::make_error_code(std::errc::is_a_directory));
    }
    std::string content;
    // The extra byte leaves room for the read that returns 0: a 10-byte file gets 11 bytes, fills
    // 10 and ends without growing. It also keeps the size above zero, so doubling works for files
    // that report size 0.
    content.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            content.resize(content.size() * 2);
        }
        const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (got == 0) {
            break;
        }
        if (got < 0 && errno != EINTR) {
            fail(FileOperation::Read, path, FileDescriptor::lastError());
        }
        // An interrupted read returned -1; it counts as 0 bytes and the loop tries again.
        filled += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    content.resize(filled);
    return content;
}

void createEmptyFileIfMissing(const std::filesystem::path& path) {
    // O_EXCL makes the check and the creation one step, so an existing file keeps its content and
    // EEXIST counts as success.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.isOpen() && errno != EEXIST) {
        fail(FileOperation::Create, path, FileDescriptor::lastError());
    }
    if (file.isOpen()) {
        if (const std::error_code error = file.close()) {
            fail(FileOperation::Create, path, error);
        }
    }
}

} // namespace zettori::platform
