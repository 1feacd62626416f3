#include "documents/header_document.h"

#include "files/file_replacement.h"
#include "text/cp932.h"

#include <algorithm>

namespace zettori {

namespace {

void appendLine(std::string& bytes, std::string_view line) {
    bytes.append(line);
    bytes.append("\r\n");
}

std::string encoded(std::u16string_view text) {
    return encodeCp932(text).bytes;
}

// The pattern is written once and its bytes copied: a high surrogate ending one copy and a low
// one starting the next would otherwise be written as one character, and the line would be no
// 19 copies of anything the reader could take for the pattern.
std::string separatorLine(std::u16string_view pattern) {
    const std::string copy = encoded(pattern);
    std::string line;
    line.reserve(copy.size() * kSeparatorCopies);
    for (std::size_t n = 0; n < kSeparatorCopies; ++n) {
        line.append(copy);
    }
    return line;
}

std::string fieldLine(const HeaderDocument& document, const FieldLine& line) {
    std::u16string text = document.leftMark;
    text.append(line.label);
    text.append(document.rightMark);
    text.append(document.fields.*line.field);
    return encoded(text);
}

} // namespace

void ApplyBracketStyle(std::u16string_view listText, std::u16string& LeftMark,
                       std::u16string& RightMark) {
    const auto style = std::find_if(kBracketStyles.begin(), kBracketStyles.end(),
                                    [&](const BracketStyle& s) { return s.listText == listText; });
    if (style != kBracketStyles.end()) {
        LeftMark = style->openingMark;
        RightMark = style->closingMark;
    }
}

std::string buildHeaderDocument(const HeaderDocument& document) {
    const std::string separator = separatorLine(document.separatorPattern);
    std::string bytes;
    appendLine(bytes, separator);
    for (const FieldLine& line : kFieldLines) {
        appendLine(bytes, fieldLine(document, line));
    }
    appendLine(bytes, separator);
    appendLine(bytes, std::string(kDateIndent, ' ') + encoded(document.date));
    appendLine(bytes, encoded(document.fields.Comment));
    return bytes;
}

std::filesystem::path headerPath(const std::filesystem::path& directory) {
    return directory / "hed.dat";
}

std::string WriteHeader(const std::filesystem::path& path, const HeaderDocument& document) {
    std::string bytes = buildHeaderDocument(document);
    replaceFileAtomically(path, bytes, path.parent_path());
    return bytes;
}

} // namespace zettori
