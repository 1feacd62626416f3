/*
 * Builds whole-file reading, copying and replacing on the positional readAt, writeAt and cutAt of
 * OpenFile. Offsets are counted here instead of being taken from a file position. The replacing
 * methods overwrite from the first byte and cut the file last, so a failure midway leaves new
 * bytes at the front and old ones behind them.
 */
#include "files/platform/atomic_replace.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace zettori::platform {

namespace {

constexpr std::size_t kPiece = 1 << 16;

// Reads the file from its first byte to its end and hands each piece to take, which may stop it.
std::error_code readEveryPiece(const OpenFile& file,
                               const std::function<std::error_code(std::string_view)>& take) {
    std::vector<char> buffer(kPiece);
    std::uint64_t done = 0;
    for (;;) {
        std::size_t got = 0;
        if (const std::error_code error = file.readAt(done, buffer.data(), buffer.size(), got)) {
            return error;
        }
        if (got == 0) {
            return {};
        }
        if (const std::error_code error = take(std::string_view(buffer.data(), got))) {
            return error;
        }
        done += got;
    }
}

} // namespace

std::error_code OpenFile::replaceContent(std::string_view bytes) {
    if (const std::error_code error = writeAt(0, bytes)) {
        return error;
    }
    // Drops the tail of longer old content: 10 bytes written over 25 would still leave 25 without
    // this cut.
    return cutAt(bytes.size());
}

std::error_code OpenFile::replaceContentWith(const OpenFile& source) {
    std::uint64_t copied = 0;
    const std::error_code error = readEveryPiece(source, [&](std::string_view piece) {
        const std::error_code written = writeAt(copied, piece);
        copied += piece.size();
        return written;
    });
    return error ? error : cutAt(copied);
}

std::error_code OpenFile::readContent(std::string& bytes) const {
    bytes.clear();
    return readEveryPiece(*this, [&](std::string_view piece) {
        bytes.append(piece);
        return std::error_code();
    });
}

std::error_code OpenFile::readStart(std::string& bytes, std::size_t limit) const {
    bytes.clear();
    std::size_t filled = 0;
    while (filled < limit) {
        if (filled == bytes.size()) {
            // Doubles the buffer, but never past limit: a string with little capacity and a limit
            // of 100000 grows to 65536 and then to 100000.
            bytes.resize(std::min(std::max({bytes.size() * 2, kPiece, bytes.capacity()}), limit));
        }
        std::size_t got = 0;
        if (const std::error_code error =
                readAt(filled, bytes.data() + filled, bytes.size() - filled, got)) {
            return error;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    // The buffer is usually larger than what was read, so the unused rest is cut off.
    bytes.resize(filled);
    return {};
}

} // namespace zettori::platform
