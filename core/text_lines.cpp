#include "text_lines.h"

#include "cp932_passes.h"
#include "platform/atomic_replace.h"
#include "platform/file_io.h"

namespace zettori {

EncodedText PrintLine(std::u16string_view text) {
    EncodedText line = encodeCp932(text);
    line.bytes.append("\r\n");
    return line;
}

void appendAllLines(std::string_view fileBytes, std::u16string& lines) {
    appendDecodedCp932(fileBytes, lines, LineBreaks::OfLines);
    if (!fileBytes.empty() && !endsWithLineEnd(fileBytes)) {
        lines.append(u"\r\n");
    }
}

std::u16string ReadAllLines(std::string_view fileBytes) {
    std::u16string lines;
    appendAllLines(fileBytes, lines);
    return lines;
}

void writeLineFile(const std::filesystem::path& path, std::u16string_view text) {
    platform::replaceFileAtomically(path, PrintLine(text).bytes);
}

void appendLinesOfFile(const std::filesystem::path& path, std::u16string& lines) {
    appendAllLines(platform::readFile(path), lines);
}

std::u16string readLinesOfFile(const std::filesystem::path& path) {
    std::u16string lines;
    appendLinesOfFile(path, lines);
    return lines;
}

} // namespace zettori
