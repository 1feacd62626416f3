#include "files/platform/atomic_replace.h"
#include "files/platform/file_error.h"
#include "files/platform/file_io.h"

#include <limits>

namespace zettori::platform {

std::optional<std::string> readFileIfPresent(const std::filesystem::path& path) {
    return readFileStartIfPresent(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> readFileStartIfPresent(const std::filesystem::path& path,
                                                  std::size_t limit) {
    std::error_code error;
    const OpenFile file = OpenFile::openToRead(path, error);
    if (error == std::errc::no_such_file_or_directory) {
        return std::nullopt;
    }
    std::string bytes;
    if (!error) {
        error = file.readStart(bytes, limit);
    }
    if (error) {
        throw FileError(FileOperation::Read, path, error);
    }
    return bytes;
}

} // namespace zettori::platform
