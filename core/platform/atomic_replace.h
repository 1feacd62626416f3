#pragma once

#include <filesystem>
#include <string_view>

namespace zettori::platform {

// Puts bytes under path so that the file holds either its old content or all of the new one,
// never a part: the bytes go to a temporary file in the same directory, reach the disk, and the
// temporary file then takes the target's place, keeping its permissions. A symbolic link stays
// and its target is replaced. A read-only target is refused. Throws FileError; no temporary file
// is left behind.
void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace zettori::platform
