/*
 * Makes an empty file without touching an existing one, and reports failures as FileError.
 */
#include "files/platform/file_io.h"

#include "files/platform/file_error.h"
#include "files/platform/posix/file_descriptor.h"
#include "files/platform/posix/last_error.h"

#include <fcntl.h>

namespace zettori::platform {

void createEmptyFileIfMissing(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // EEXIST means that something already has the name, even a dangling link, and counts as
    // success.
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
