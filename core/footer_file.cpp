/*
 * Keeps a text file, fot.dat, in a directory chosen by the caller. Loading runs through
 * appendFooterLines to readFooterBytes, which first makes a missing file; saving goes straight to
 * writeLineFile.
 */
#include "footer_file.h"

#include "platform/file_attributes.h"
#include "platform/file_io.h"
#include "text_lines.h"

namespace zettori {

std::filesystem::path footerPath(const std::filesystem::path& directory) {
    return directory / "fot.dat";
}

void EnsureFooterFile(const std::filesystem::path& path) {
    if (!platform::FileExists(path)) {
        platform::createEmptyFileIfMissing(path);
    }
}

void appendFooterLines(const std::filesystem::path& path, std::u16string& lines) {
    appendAllLines(readFooterBytes(path), lines);
}

std::u16string loadFooterText(const std::filesystem::path& path) {
    std::u16string text;
    appendFooterLines(path, text);
    // Just one line end is removed, so an empty last line survives: "a\r\n\r\n" is shown as
    // "a\r\n", and saving adds the other back.
    if (text.ends_with(u"\r\n")) {
        text.resize(text.size() - 2);
    }
    return text;
}

std::string readFooterBytes(const std::filesystem::path& path) {
    EnsureFooterFile(path);
    return platform::readFileIfPresent(path).value_or(std::string());
}

void saveFooterText(const std::filesystem::path& path, std::u16string_view editorText) {
    writeLineFile(path, editorText);
}

} // namespace zettori
