#pragma once

#include <filesystem>
#include <string>

namespace zettori {

// The header file's lines followed directly by the footer file's lines, each ended by CR LF.
// A missing footer file is made empty, but only once the header has been read.
std::u16string buildPreviewText(const std::filesystem::path& headerPath,
                                const std::filesystem::path& footerPath);

} // namespace zettori
