#pragma once

#include <filesystem>

namespace zettori {

// True exactly when path names a plain file: directories never count, and on Windows neither do
// hidden or system files. A missing file is an answer, not a failure.
bool FileExists(const std::filesystem::path& path);

} // namespace zettori
