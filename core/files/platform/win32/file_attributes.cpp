#include "files/platform/file_attributes.h"

#include <windows.h>

namespace zettori::platform {

// Hidden and system files count: a save over one of them replaces it as much as over any other.
bool FileExists(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace zettori::platform
