#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zettori::platform {

// The whole content of the regular file under path, links followed, or nothing when no file
// stands there, as under a link whose target is missing. Anything else, a device, a FIFO or a
// socket, is refused at once without waiting for it or reading from it. Throws FileError when
// the file cannot be opened or read.
std::optional<std::string> readFileIfPresent(const std::filesystem::path& path);

// Makes an empty file when nothing stands under path; an existing file of any kind is left as it
// is. Throws FileError when the file cannot be made.
void createEmptyFileIfMissing(const std::filesystem::path& path);

} // namespace zettori::platform
