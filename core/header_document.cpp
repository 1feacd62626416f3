/*
 * Builds the header document as UTF-16 text, encodes it in code page 932 and replaces the file
 * with the result. Each step feeds the next, from buildHeaderText through buildHeaderDocument to
 * WriteHeader. parseHeaderDocument accepts only bytes that buildHeaderDocument gives back exactly,
 * so a change of the layout here must be matched there.
 */
#include "header_document.h"

#include "cp932.h"
#include "file_replacement.h"

#include <algorithm>

namespace zettori {

namespace {

void appendLine(std::u16string& text, std::u16string_view line) {
    text.append(line);
    text.append(u"\r\n");
}

// The pattern "----" gives 19 * 4 = 76 units and "☆☆" gives 38; an empty pattern gives an empty
// line.
std::u16string separatorLine(std::u16string_view pattern) {
    std::u16string line;
    line.reserve(pattern.size() * kSeparatorCopies);
    for (std::size_t copy = 0; copy < kSeparatorCopies; ++copy) {
        line.append(pattern);
    }
    return line;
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

std::u16string buildHeaderText(const HeaderDocument& document) {
    const std::u16string separator = separatorLine(document.separatorPattern);
    std::u16string text;
    appendLine(text, separator);
    for (const FieldLine& line : kFieldLines) {
        text.append(document.leftMark);
        text.append(line.label);
        text.append(document.rightMark);
        appendLine(text, document.fields.*line.field);
    }
    appendLine(text, separator);
    text.append(kDateIndent, u' ');
    appendLine(text, document.date);
    // The comment may hold several lines; the one CR LF added here is what parsing cuts off again.
    appendLine(text, document.fields.Comment);
    return text;
}

std::string buildHeaderDocument(const HeaderDocument& document) {
    return encodeCp932(buildHeaderText(document)).bytes;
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
