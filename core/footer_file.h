#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zettori {

std::filesystem::path footerPath(const std::filesystem::path& directory);

// Makes an empty footer file when none is there; never touches an existing file, not even one
// that FileExists does not count.
void EnsureFooterFile(const std::filesystem::path& path);

// The footer file's bytes, once EnsureFooterFile has run. A footer that is not there even so, as
// behind a link whose target is missing, is an empty footer.
std::string readFooterBytes(const std::filesystem::path& path);

// The footer file's lines as readFooterBytes finds them, appended to lines.
void appendFooterLines(const std::filesystem::path& path, std::u16string& lines);

// The footer as the editor shows it: the file's lines without the CR LF that saving adds back,
// so that saving an unchanged footer writes the same bytes.
std::u16string loadFooterText(const std::filesystem::path& path);

// Replaces the footer file with the editor's text followed by CR LF.
void saveFooterText(const std::filesystem::path& path, std::u16string_view editorText);

} // namespace zettori
