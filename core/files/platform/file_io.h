#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace zettori::platform {

// The whole content of the regular file under path, links followed, or nothing when no file
// stands there, as under a link whose target is missing. Anything else, a device, a FIFO or a
// socket, is refused at once without waiting for it or reading from it. Throws FileError when
// the file cannot be opened or read.
std::optional<std::string> readFileIfPresent(const std::filesystem::path& path);

// As readFileIfPresent, but at most the first limit bytes of the file: a caller that refuses
// files longer than some size asks for one byte more and never holds more than that.
std::optional<std::string> readFileStartIfPresent(const std::filesystem::path& path,
                                                  std::size_t limit);

// Makes an empty file when nothing stands under path; an existing file of any kind is left as it
// is. Throws FileError when the file cannot be made.
void createEmptyFileIfMissing(const std::filesystem::path& path);

} // namespace zettori::platform
