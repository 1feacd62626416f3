#include "files/platform/win32/put_in_place.h"

#include "files/platform/win32/file_handle.h"

namespace zettori::platform {

namespace {

namespace fs = std::filesystem;

// ReplaceFileW has no write-through of its own: flushing the file puts it and its entry in the
// file system's records on the disk. The content is there already, so a file that cannot be
// opened for it is left as it is.
void flushReplaced(const fs::path& path) {
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.isOpen()) {
        FlushFileBuffers(file.get());
    }
}

// ReplaceFileW moves the old file out of the way first. Where that cannot be, as when another
// program holds it open without leave to rename it, the rename alone answers: Wine's ReplaceFileW
// would leave an empty file of its own beside the target each time. ERROR_SUCCESS when it can
// be moved, or the system's reason why not.
DWORD movingAwayRefusal(const fs::path& path) {
    const FileHandle file(CreateFileW(path.c_str(), DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.isOpen() ? ERROR_SUCCESS : GetLastError();
}

} // namespace

PlacingCalls windowsPlacingCalls() {
    return {ReplaceFileW, MoveFileExW};
}

// A refused replacement may have taken the old file away already (ERROR_UNABLE_TO_MOVE_REPLACEMENT
// without a backup); the rename then puts the new one in the empty place. A rename over a file
// that another program holds open is refused as access denied, Windows' answer for a file it
// cannot delete; the opening above has told the reason that matters to the user, the sharing.
DWORD putInPlace(const fs::path& from, const fs::path& to, const PlacingCalls& calls) {
    const DWORD held = movingAwayRefusal(to);
    if (held == ERROR_SUCCESS &&
        calls.replace(to.c_str(), from.c_str(), nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                      nullptr)) {
        flushReplaced(to);
        return ERROR_SUCCESS;
    }
    if (calls.move(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return ERROR_SUCCESS;
    }
    const DWORD refusal = GetLastError();
    return refusal == ERROR_ACCESS_DENIED && held == ERROR_SHARING_VIOLATION ? held : refusal;
}

} // namespace zettori::platform
