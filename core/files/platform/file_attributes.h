#pragma once

#include <filesystem>

namespace zettori::platform {

// True exactly when path names a file: directories never count; hidden and system files do on
// Windows, so that nothing is replaced without its question. A missing file is an answer, not a
// failure.
bool FileExists(const std::filesystem::path& path);

} // namespace zettori::platform
