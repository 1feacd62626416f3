#pragma once

#include <cstddef>
#include <string_view>

namespace zettori {

// Where the piece of a file's bytes that begins at start ends, for a box that takes a large
// file's lines a piece at a time: right after the last line end (CR LF or a lone CR) within
// about pieceSize bytes, or after the first one beyond when there is none, or at the end. A CR
// is never part of a two-byte character, so writeBoxLines of the pieces in turn gives exactly
// what it gives for the whole.
std::size_t endOfLinesPiece(std::string_view fileBytes, std::size_t start, std::size_t pieceSize);

// Where the lines of the bytes read so far of a file end, when more of it may follow: right after
// the last line end that no later byte can change, or at 0 when there is none. A CR that is the
// last byte read may yet be followed by its LF.
std::size_t endOfWholeLines(std::string_view bytesSoFar);

} // namespace zettori
