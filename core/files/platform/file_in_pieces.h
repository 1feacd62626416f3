#pragma once

#include "files/platform/atomic_replace.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zettori::platform {

// A file read from its first byte on a piece at a time, so that the reader never holds more of it
// than it asks for: the regular file under path, links followed, as readFileIfPresent reads it,
// and nothing at all when no file stands there. It opens the file at the first piece, so that it
// can be made on one thread and read on another; it is read by one thread at a time.
class FileInPieces {
public:
    explicit FileInPieces(std::filesystem::path path);

    // The next size bytes, fewer only at the end of the file, and none once it has ended. Throws
    // FileError when the file cannot be opened or read.
    std::string next(std::size_t size);
    // The size of the file when it was opened; none before the first piece or when missing.
    std::uint64_t sizeWhenOpened() const { return m_size; }

private:
    std::filesystem::path m_path;
    bool m_opened = false;
    std::optional<OpenFile> m_file;
    std::uint64_t m_size = 0;
    std::uint64_t m_done = 0;
};

} // namespace zettori::platform
