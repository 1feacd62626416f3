#include "text_lines.h"

#include "cp932_passes.h"
#include "file_error.h"
#include "file_replacement.h"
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
    replaceFileAtomically(path, PrintLine(text).bytes);
}

void appendLinesOfFile(const std::filesystem::path& path, std::u16string& lines) {
    const std::optional<std::string> bytes = platform::readFileIfPresent(path);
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
