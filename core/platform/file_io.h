#pragma once

#include <filesystem>
#include <string>

namespace zettori::platform {

// The whole content of the file; throws FileError when it cannot be opened or read.
std::string readFile(const std::filesystem::path& path);

// Makes an empty file when nothing stands under path; an existing file of any kind is left as it
// is. Throws FileError when the file cannot be made.
void createEmptyFileIfMissing(const std::filesystem::path& path);

} // namespace zettori::platform
