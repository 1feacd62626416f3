/*
 * Makes an empty file where none exists and leaves an existing one untouched.
 */
#include "files/platform/file_io.h"

#include "files/platform/file_error.h"
#include "files/platform/win32/file_handle.h"
#include "files/platform/win32/last_error.h"

namespace zettori::platform {

void createEmptyFileIfMissing(const std::filesystem::path& path) {
    // CREATE_NEW checks and creates in one step, so a file another program makes meanwhile is not
    // overwritten.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            throw FileError(FileOperation::Create, path, lastError());
        }
        return;
    }
    // Closed by hand because the destructor would drop the error.
    if (const std::error_code error = file.close()) {
        throw FileError(FileOperation::Create, path, error);
    }
}

} // namespace zettori::platform
