// The editing box takes a preview a piece at a time: the header's bytes, then the footer's, each
// cut after line ends, or the footer's whole lines as each piece of it is read. Whatever the bytes
// and the size of the pieces, what goes in is the header file's lines followed by the footer
// file's lines, with LF between lines. The first byte tells where the input splits into the two
// files, the second how large the pieces are.
#include "text/box_lines.h"
#include "text/box_pieces.h"
#include "text_lines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::u16string inPieces(std::string_view bytes, std::size_t pieceSize) {
    std::u16string lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = zettori::endOfLinesPiece(bytes, start, pieceSize);
        const std::string_view piece = bytes.substr(start, end - start);
        std::u16string text(piece.size() + 1, u'\0');
        text.resize(
            static_cast<std::size_t>(zettori::writeBoxLines(piece, text.data()) - text.data()));
        lines += text;
        start = end;
    }
    return lines;
}

// The box's lines of a file read readSize bytes at a time, its whole lines taken as soon as they
// are read and the rest at its end, as the preview takes the footer.
std::u16string asRead(std::string_view bytes, std::size_t readSize) {
    std::u16string lines;
    std::string unended;
    for (std::size_t start = 0; start < bytes.size(); start += readSize) {
        unended += bytes.substr(start, readSize);
        const std::size_t end = zettori::endOfWholeLines(unended);
        lines += inPieces(std::string_view(unended).substr(0, end), unended.size() + 1);
        unended.erase(0, end);
    }
    return lines + inPieces(unended, unended.size() + 1);
}

// ReadAllLines with its line ends as the box has them.
std::u16string boxLines(std::string_view bytes) {
    std::u16string lines;
    const std::u16string read = zettori::ReadAllLines(bytes);
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (read.compare(i, 2, u"\r\n") == 0) {
            lines.push_back(u'\n');
            ++i;
        } else {
            lines.push_back(read[i]);
        }
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = input.size() * data[0] / 255;
    const std::size_t pieceSize = 1 + data[1];
    const std::string_view header = input.substr(0, split);
    const std::string_view footer = input.substr(split);
    const std::u16string whole = boxLines(header) + boxLines(footer);
    if (inPieces(header, pieceSize) + inPieces(footer, pieceSize) != whole ||
        inPieces(header, pieceSize) + asRead(footer, pieceSize) != whole) {
        std::abort();
    }
    return 0;
}
