// From the window's texts to hed.dat and back: every document made as the window makes one is
// read back, none refused, each text as its bytes read (what code page 932 cannot hold as "?", a
// look-alike as the character whose cell it is written in), with the same bracket style, and
// writing what was read gives the same bytes again.
//
// The first byte picks the bracket style (modulo 9). The rest is UTF-16LE, lone surrogates and
// all, an odd last byte left out. Split at LF, its first lines are the nine field texts, the
// separator pattern and the date text, in this order, and what follows the eleventh LF is the
// comment; texts past the end are empty. A CR in a one-line text becomes a space, as in the
// window's one-line boxes; in the comment each CR, LF, U+2028 and U+2029 is a line end, CR LF, as
// the comment box gives its line breaks.
#include "documents/header_document.h"
#include "documents/header_reading.h"
#include "read_document.h"
#include "text/cp932.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace zettori;

constexpr std::size_t kOneLineTexts = kFieldLines.size() + 2;

struct Texts {
    std::array<std::u16string, kOneLineTexts> lines;
    std::u16string comment;
};

std::u16string unitsOf(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    return units;
}

std::u16string oneLine(std::u16string_view text) {
    std::u16string line(text);
    std::replace(line.begin(), line.end(), u'\r', u' ');
    return line;
}

std::u16string commentOf(std::u16string_view text) {
    std::u16string comment;
    for (const char16_t c : text) {
        const bool lineEnd = c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
        comment.append(lineEnd ? std::u16string_view(u"\r\n") : std::u16string_view(&c, 1));
    }
    return comment;
}

Texts textsOf(std::u16string_view units) {
    Texts texts;
    for (std::u16string& line : texts.lines) {
        const std::size_t end = std::min(units.find(u'\n'), units.size());
        line = oneLine(units.substr(0, end));
        units.remove_prefix(std::min(end + 1, units.size()));
    }
    texts.comment = commentOf(units);
    return texts;
}

HeaderDocument windowDocument(const Texts& texts, const BracketStyle& style) {
    HeaderDocument document;
    for (std::size_t i = 0; i < kFieldLines.size(); ++i) {
        document.fields.*kFieldLines[i].field = texts.lines[i];
    }
    document.separatorPattern = texts.lines[kFieldLines.size()];
    document.date = texts.lines[kFieldLines.size() + 1];
    document.fields.Comment = texts.comment;
    ApplyBracketStyle(style.listText, document.leftMark, document.rightMark);
    return document;
}

std::u16string asWritten(std::u16string_view text) {
    return decodeCp932(encodeCp932(text).bytes);
}

bool readsBackAsWritten(const HeaderInputs& read, const HeaderDocument& written,
                        const BracketStyle& style) {
    return std::all_of(kFieldLines.begin(), kFieldLines.end(),
                       [&](const FieldLine& line) {
                           return read.fields.*line.field == asWritten(written.fields.*line.field);
                       }) &&
           read.fields.Comment == asWritten(written.fields.Comment) &&
           read.separatorPattern == asWritten(written.separatorPattern) &&
           read.bracketStyle.listText == style.listText;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const BracketStyle& style = kBracketStyles[data[0] % kBracketStyles.size()];
    const HeaderDocument written = windowDocument(textsOf(unitsOf(data + 1, size - 1)), style);
    const std::string bytes = buildHeaderDocument(written);
    const std::optional<HeaderInputs> read = parseHeaderDocument(bytes);
    if (!read || !readsBackAsWritten(*read, written, style) ||
        buildHeaderDocument(test::documentOf(*read, asWritten(written.date))) != bytes) {
        std::abort();
    }
    return 0;
}
