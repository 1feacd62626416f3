/*
 * Reads files either in one go or in successive pieces. The whole-file calls return nothing for a
 * missing file and throw FileError for other failures. The piecewise reader opens its file on the
 * first call and keeps the handle and position between calls, so a caller asks again until a piece
 * comes back empty.
 */
#include "files/platform/atomic_replace.h"
#include "files/platform/file_error.h"
#include "files/platform/file_in_pieces.h"
#include "files/platform/file_io.h"

#include <algorithm>
#include <limits>

namespace zettori::platform {

namespace {

// Room for the whole file at once, as large as it says it is: a file larger than memory fails
// here, at once, rather than after it has filled the memory piece by piece.
std::size_t roomFor(const std::filesystem::path& path, std::size_t limit) {
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(path, unknown);
    // One byte above the reported size, capped by limit: a 10-byte file reserves 11 without a
    // limit and 4 with a limit of 4. An unknown size reserves nothing.
    return unknown ? 0 : static_cast<std::size_t>(std::min<std::uintmax_t>(size + 1, limit));
}

} // namespace

std::optional<std::string> readFileIfPresent(const std::filesystem::path& path) {
    return readFileStartIfPresent(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> readFileStartIfPresent(const std::filesystem::path& path,
                                                  std::size_t limit) {
    std::error_code error;
    const OpenFile file = OpenFile::openToRead(path, error);
    // Tested before the general error, so a missing file gives nullopt while an empty one gives an
    // empty string.
    if (error == std::errc::no_such_file_or_directory) {
        return std::nullopt;
    }
    std::string bytes;
    if (!error) {
        bytes.reserve(roomFor(path, limit));
        error = file.readStart(bytes, limit);
    }
    if (error) {
        throw FileError(FileOperation::Read, path, error);
    }
    return bytes;
}

FileInPieces::FileInPieces(std::filesystem::path path)
    : m_path(std::move(path)) {}

std::string FileInPieces::next(std::size_t size) {
    std::error_code error;
    if (!m_opened) {
        OpenFile file = OpenFile::openToRead(m_path, error);
        if (error && error != std::errc::no_such_file_or_directory) {
            throw FileError(FileOperation::Read, m_path, error);
        }
        // Set after a missing file too, so later calls return empty pieces without looking again;
        // after a throw above, the next call retries the opening.
        m_opened = true;
        if (!error) {
            m_file.emplace(std::move(file));
            std::error_code sizeUnknown;
            m_size = inspectFile(m_path, sizeUnknown).size;
        }
    }
    std::string bytes(m_file ? size : 0, '\0');
    std::size_t filled = 0;
    // One read may give fewer bytes than asked. With 30 bytes left and a size of 100, filled
    // reaches 30, the next read gets 0, and the piece is cut to 30.
    while (filled < bytes.size()) {
        std::size_t got = 0;
        error = m_file->readAt(m_done + filled, bytes.data() + filled, bytes.size() - filled, got);
        if (error) {
            throw FileError(FileOperation::Read, m_path, error);
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    bytes.resize(filled);
    // Moves on after the whole piece is read, so a call that threw leaves the position where it
    // was.
    m_done += filled;
    return bytes;
}

} // namespace zettori::platform
