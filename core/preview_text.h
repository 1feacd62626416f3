#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zettori {

// The header file's lines followed directly by the footer file's lines, each ended by CR LF.
// A missing footer file is made empty, but only once the header has been read.
std::u16string buildPreviewText(const std::filesystem::path& headerPath,
                                const std::filesystem::path& footerPath);

// The preview as the editing box takes it: the header's lines followed directly by the footer's,
// with "\n" between lines (writeBoxLines), written at out, which has room for previewTextRoom
// units. Returns the end of what was written.
char16_t* writePreviewText(std::string_view headerBytes, std::string_view footerBytes,
                           char16_t* out);
std::size_t previewTextRoom(std::string_view headerBytes, std::string_view footerBytes);

} // namespace zettori
