/*
 * Converts between the bytes of code page 932 files and text whose lines end in CR LF. Reading
 * decodes onto the end of the caller's string and then repairs line ends only from where the new
 * text starts, so several files can be gathered in one string. Writing encodes one text, adds CR
 * LF and replaces the file with the result.
 */
#include "text_lines.h"

#include "file_error.h"
#include "file_replacement.h"
#include "platform/file_io.h"

#include <algorithm>

namespace zettori {

namespace {

bool hasLoneCr(std::u16string_view text) {
    for (std::size_t cr = text.find(u'\r'); cr != std::u16string_view::npos;
         cr = text.find(u'\r', cr + 1)) {
        if (cr + 1 == text.size() || text[cr + 1] != u'\n') {
            return true;
        }
    }
    return false;
}

// Turns each lone CR from start on into CR LF; the other characters stay as they are.
void endLinesAtLoneCr(std::u16string& text, std::size_t start) {
    std::u16string lines(text, 0, start);
    lines.reserve(text.size() + text.size() / 16);
    for (std::size_t pos = start; pos < text.size();) {
        const std::size_t cr = std::min(text.find(u'\r', pos), text.size());
        lines.append(text, pos, cr - pos);
        if (cr == text.size()) {
            break;
        }
        lines.append(u"\r\n");
        // An existing CR LF is skipped as a pair, or its LF would be copied again at the start of
        // the next line: "a\r\nb\rc" becomes "a\r\nb\r\nc".
        pos = cr + (cr + 1 < text.size() && text[cr + 1] == u'\n' ? 2 : 1);
    }
    text = std::move(lines);
}

} // namespace

EncodedText PrintLine(std::u16string_view text) {
    EncodedText line = encodeCp932(text);
    line.bytes.append("\r\n");
    return line;
}

void appendAllLines(std::string_view fileBytes, std::u16string& lines) {
    const std::size_t start = lines.size();
    appendDecodedCp932(fileBytes, lines);
    if (hasLoneCr(std::u16string_view(lines).substr(start))) {
        endLinesAtLoneCr(lines, start);
    }
    // Must follow the repair above, which has already completed a final lone CR. An empty file
    // adds nothing, while "abc" becomes "abc\r\n".
    if (lines.size() > start && !lines.ends_with(u"\r\n")) {
        lines.append(u"\r\n");
    }
}

std::u16string ReadAllLines(std::string_view fileBytes) {
    std::u16string lines;
    appendAllLines(fileBytes, lines);
    return lines;
}

void writeLineFile(const std::filesystem::path& path, std::u16string_view text) {
    replaceFileAtomically(path, PrintLine(text).bytes);
}

void appendLinesOfFile(const std::filesystem::path& path, std::u16string& lines) {
    const std::optional<std::string> bytes = platform::readFileIfPresent(path);
    // A missing file is an error here, unlike an empty one, which simply adds no lines.
    if (!bytes) {
        throw FileError(FileOperation::Read, path,
                        std::make_error_code(std::errc::no_such_file_or_directory));
    }
    appendAllLines(*bytes, lines);
}

std::u16string readLinesOfFile(const std::filesystem::path& path) {
    std::u16string lines;
    appendLinesOfFile(path, lines);
    return lines;
}

} // namespace zettori
