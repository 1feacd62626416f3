/*
 * Checks the open file itself rather than its path, which could lead elsewhere by then.
 */
#include "files/platform/posix/regular_file.h"

#include "files/platform/file_error.h"
#include "files/platform/posix/last_error.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace zettori::platform {

std::error_code checkRegularFile(int file) {
    struct stat status {};
    // A negative file skips fstat, so errno is still that of the caller's open, provided nothing
    // changed it since.
    if (file < 0 || ::fstat(file, &status) != 0) {
        return lastError();
    }
    if (S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    if (!S_ISREG(status.st_mode)) {
        return FileProblem::NotARegularFile;
    }
    ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
    return {};
}

} // namespace zettori::platform
