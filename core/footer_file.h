#pragma once

#include <filesystem>
#include <string>

namespace zettori {

std::filesystem::path footerPath(const std::filesystem::path& directory);

// Makes an empty footer file when none is there; never touches an existing file, not even one
// that FileExists does not count.
void EnsureFooterFile(const std::filesystem::path& path);

// The footer file's bytes, once EnsureFooterFile has run. A footer that is not there even so, as
// behind a link whose target is missing, is an empty footer; its first save makes the file the
// link names.
std::string readFooterBytes(const std::filesystem::path& path);

} // namespace zettori
