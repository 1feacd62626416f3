/*
 * Finds where file bytes can be cut so that no line end is split.
 */
#include "text/box_pieces.h"

namespace zettori {

namespace {

std::size_t afterLineEnd(std::string_view bytes, std::size_t cr) {
    return cr + (cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? 2 : 1);
}

} // namespace

std::size_t endOfLinesPiece(std::string_view fileBytes, std::size_t start, std::size_t pieceSize) {
    if (fileBytes.size() - start <= pieceSize) {
        return fileBytes.size();
    }
    // The CR may be the piece's last byte, and its LF then goes along: "ab\r\ncdef" with pieceSize
    // 3 ends at 4.
    const std::size_t lastCr = fileBytes.rfind('\r', start + pieceSize - 1);
    if (lastCr != std::string_view::npos && lastCr >= start) {
        return afterLineEnd(fileBytes, lastCr);
    }
    const std::size_t nextCr = fileBytes.find('\r', start + pieceSize);
    return nextCr == std::string_view::npos ? fileBytes.size() : afterLineEnd(fileBytes, nextCr);
}

std::size_t endOfWholeLines(std::string_view bytesSoFar) {
    if (bytesSoFar.size() < 2) {
        return 0;
    }
    // The search skips the last byte: "a\r\nb\r" gives 3, leaving the final CR for later.
    const std::size_t lastCr = bytesSoFar.rfind('\r', bytesSoFar.size() - 2);
    return lastCr == std::string_view::npos ? 0 : afterLineEnd(bytesSoFar, lastCr);
}

} // namespace zettori
