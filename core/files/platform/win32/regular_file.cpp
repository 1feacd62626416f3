/*
 * Sorts a newly opened handle into success or an error code, by tests that each build on the one
 * before: a valid handle, a disk file, then no directory.
 */
#include "files/platform/win32/regular_file.h"

#include "files/platform/file_error.h"
#include "files/platform/win32/last_error.h"

namespace zettori::platform {

std::error_code checkRegularFile(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE) {
        return lastError();
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        return FileProblem::NotARegularFile;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) {
        return lastError();
    }
    // A directory opened with backup semantics counts as FILE_TYPE_DISK too, so only its
    // attributes give it away.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return {};
}

} // namespace zettori::platform
