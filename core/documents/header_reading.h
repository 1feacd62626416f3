#pragma once

#include "documents/header_document.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

namespace zettori {

// What a header document was written from, apart from its date: the ten texts, the separator
// pattern and the bracket style whose marks its field lines carry.
struct HeaderInputs {
    HeaderFields fields;
    std::u16string separatorPattern;
    BracketStyle bracketStyle;
};

// The inputs of bytes that buildHeaderDocument writes for a document whose one-line texts hold
// no CR or LF and whose comment's line ends are CR LF, as the window's boxes hold them; nothing
// for any other bytes, so that writing the inputs again on the day the bytes were written gives
// the same bytes.
std::optional<HeaderInputs> parseHeaderDocument(std::string_view bytes);

// Why the header document the last preview left cannot be read back.
enum class HeaderRefusal {
    Missing, // no preview has written one yet
    Empty,
    TooLarge,
    OtherEncoding,      // saved again in UTF-8 or UTF-16, as an editor may do
    CutShort,           // its last line or the comment's line is missing
    NotAHeaderDocument, // not as a preview writes it: edited, or written by something else
};

// hed.dat is a scratch file that a preview rewrites whole, so a larger one is not read at all,
// rather than held in memory: this is far more than any header typed into the window, and a line
// box already takes about a second to show this much text on one line.
inline constexpr std::size_t kLargestHeaderDocument = 1u << 20;

using HeaderReading = std::variant<HeaderInputs, HeaderRefusal>;

// The inputs of the header document at path, or why there are none. Throws FileError when the
// file cannot be read, as for a directory, a device or a FIFO.
HeaderReading readHeaderDocument(const std::filesystem::path& path);

} // namespace zettori
