#include "documents/header_reading.h"

#include "files/platform/file_io.h"
#include "text/cp932.h"
#include "text/line_ends.h"

#include <algorithm>
#include <array>

namespace zettori {

namespace {

// The separator, the nine field lines, the separator again and the date line.
constexpr std::size_t kLinesBeforeComment = 12;

// The first lines of text, each without its CR LF, and the rest after them; nothing when text
// has fewer lines.
std::optional<std::array<std::u16string_view, kLinesBeforeComment>>
takeLines(std::u16string_view& text) {
    std::array<std::u16string_view, kLinesBeforeComment> lines;
    for (std::u16string_view& line : lines) {
        const std::size_t end = text.find(u"\r\n");
        if (end == std::u16string_view::npos) {
            return std::nullopt;
        }
        line = text.substr(0, end);
        text.remove_prefix(end + 2);
    }
    return lines;
}

std::u16string markedLabel(const BracketStyle& style, std::u16string_view label) {
    std::u16string marked(style.openingMark);
    marked.append(label);
    marked.append(style.closingMark);
    return marked;
}

// The opening marks differ from each other, so at most one style fits.
const BracketStyle* bracketStyleOf(std::u16string_view firstFieldLine) {
    const auto style =
        std::find_if(kBracketStyles.begin(), kBracketStyles.end(), [&](const BracketStyle& s) {
            return firstFieldLine.starts_with(markedLabel(s, kFieldLines.front().label));
        });
    return style == kBracketStyles.end() ? nullptr : &*style;
}

std::u16string_view after(std::u16string_view line, std::size_t length) {
    return line.substr(std::min(length, line.size()));
}

std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Text of code page 932 beyond ASCII is hardly ever well-formed UTF-8: its half-width katakana
// alone break it.
bool isUtf8BeyondAscii(std::string_view bytes) {
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(bytes[i]));
        if (length == 0 || length > bytes.size() - i) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        beyondAscii = beyondAscii || length > 1;
        i += length;
    }
    return beyondAscii;
}

bool isInOtherEncoding(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
           bytes.starts_with("\xFE\xFF") || isUtf8BeyondAscii(bytes);
}

// A preview ends every line with CR LF and writes at least the twelve lines and the comment's.
bool isCutShort(std::string_view bytes) {
    std::size_t lineEnds = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos;
         at = bytes.find("\r\n", at + 2)) {
        ++lineEnds;
    }
    return !bytes.ends_with("\r\n") || lineEnds <= kLinesBeforeComment;
}

// Why bytes that give no inputs give none, as far as can be told.
HeaderRefusal refusalOf(std::string_view bytes) {
    if (isInOtherEncoding(bytes)) {
        return HeaderRefusal::OtherEncoding;
    }
    return isCutShort(bytes) ? HeaderRefusal::CutShort : HeaderRefusal::NotAHeaderDocument;
}

} // namespace

// The pieces are taken by the lengths the document gives them: the pattern is the first 19th of
// the separator line, each field text follows its marked label, the comment is all that follows
// the date line but the CR LF writing added. Whether the rest of the document is as it must be is
// left to writing the pieces again: only bytes that they give back exactly were written from
// them, whatever the texts hold.
std::optional<HeaderInputs> parseHeaderDocument(std::string_view bytes) {
    const std::u16string text = decodeCp932(bytes);
    // The boxes hold no other line ends: the one-line boxes none at all, the comment box CR LF
    // between its lines. A document with a lone CR or LF was not written from them, and its text
    // would not come back from them as it was.
    if (!hasOnlyCrLfLineEnds(text)) {
        return std::nullopt;
    }
    std::u16string_view comment = text;
    const auto lines = takeLines(comment);
    if (!lines || !comment.ends_with(u"\r\n")) {
        return std::nullopt;
    }
    const BracketStyle* style = bracketStyleOf((*lines)[1]);
    if (!style) {
        return std::nullopt;
    }
    HeaderDocument document;
    const std::u16string_view separator = lines->front();
    document.separatorPattern = separator.substr(0, separator.size() / kSeparatorCopies);
    document.leftMark = style->openingMark;
    document.rightMark = style->closingMark;
    for (std::size_t i = 0; i < kFieldLines.size(); ++i) {
        document.fields.*kFieldLines[i].field =
            after((*lines)[1 + i], markedLabel(*style, kFieldLines[i].label).size());
    }
    document.date = after(lines->back(), kDateIndent);
    comment.remove_suffix(2);
    document.fields.Comment = comment;
    if (buildHeaderDocument(document) != bytes) {
        return std::nullopt;
    }
    return HeaderInputs{std::move(document.fields), std::move(document.separatorPattern), *style};
}

HeaderReading readHeaderDocument(const std::filesystem::path& path) {
    const std::optional<std::string> bytes =
        platform::readFileStartIfPresent(path, kLargestHeaderDocument + 1);
    if (!bytes) {
        return HeaderRefusal::Missing;
    }
    if (bytes->empty()) {
        return HeaderRefusal::Empty;
    }
    if (bytes->size() > kLargestHeaderDocument) {
        return HeaderRefusal::TooLarge;
    }
    std::optional<HeaderInputs> inputs = parseHeaderDocument(*bytes);
    if (!inputs) {
        return refusalOf(*bytes);
    }
    return std::move(*inputs);
}

} // namespace zettori
