// Reading hed.dat from any bytes: what parseHeaderDocument accepts is a document the window can
// hold (one-line texts without CR or LF, the comment's line ends CR LF, one of the bracket
// styles), and its inputs, written again with the date the file held, give the same bytes. The
// input is the file's bytes.
#include "documents/header_document.h"
#include "documents/header_reading.h"
#include "read_document.h"
#include "text/cp932.h"
#include "text/line_ends.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace zettori;

// The date line is the twelfth; its date follows the indent's spaces, one byte each. CR and LF
// are never the trail byte of a character, so the lines can be found in the bytes.
std::string_view dateBytes(std::string_view bytes) {
    for (int line = 0; line < 11; ++line) {
        bytes.remove_prefix(bytes.find("\r\n") + 2);
    }
    return bytes.substr(kDateIndent, bytes.find("\r\n") - kDateIndent);
}

bool isOneLine(std::u16string_view text) {
    return text.find_first_of(u"\r\n") == std::u16string_view::npos;
}

bool isStyleOfTheList(const BracketStyle& style) {
    return std::any_of(kBracketStyles.begin(), kBracketStyles.end(), [&](const BracketStyle& s) {
        return s.listText == style.listText && s.openingMark == style.openingMark &&
               s.closingMark == style.closingMark;
    });
}

bool windowCanHold(const HeaderInputs& inputs) {
    return std::all_of(
               kFieldLines.begin(), kFieldLines.end(),
               [&](const FieldLine& line) { return isOneLine(inputs.fields.*line.field); }) &&
           isOneLine(inputs.separatorPattern) && hasOnlyCrLfLineEnds(inputs.fields.Comment) &&
           isStyleOfTheList(inputs.bracketStyle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<HeaderInputs> inputs = parseHeaderDocument(bytes);
    if (!inputs) {
        return 0;
    }
    const std::u16string date = decodeCp932(dateBytes(bytes));
    if (!windowCanHold(*inputs) || buildHeaderDocument(test::documentOf(*inputs, date)) != bytes) {
        std::abort();
    }
    return 0;
}
