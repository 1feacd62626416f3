#pragma once

#include "cp932.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zettori {

// The bytes a text takes in a file: the text in code page 932, its own line ends unchanged, then
// CR LF.
EncodedText PrintLine(std::u16string_view text);

// Every line of a file's bytes, each followed by CR LF. A line ends at CR LF or at a lone CR; a
// lone LF belongs to its line, and a last line without a line end still counts as a line.
std::u16string ReadAllLines(std::string_view fileBytes);

// ReadAllLines, appended to lines.
void appendAllLines(std::string_view fileBytes, std::u16string& lines);

// Replaces the file at path with PrintLine of text, atomically; throws FileError.
void writeLineFile(const std::filesystem::path& path, std::u16string_view text);

// ReadAllLines of the file at path, appended to lines; throws FileError.
void appendLinesOfFile(const std::filesystem::path& path, std::u16string& lines);

// ReadAllLines of the file at path; throws FileError.
std::u16string readLinesOfFile(const std::filesystem::path& path);

} // namespace zettori
