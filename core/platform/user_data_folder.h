#pragma once

#include <filesystem>

namespace zettori::platform {

// The folder where the program keeps this user's files when it cannot keep them beside itself:
// $XDG_DATA_HOME/zettori, or ~/.local/share/zettori, on POSIX; %LOCALAPPDATA%\Zettori on Windows.
std::filesystem::path userDataFolder();

// True when the program may make files in directory: the user has the right to, and on POSIX the
// directory carries a write permission bit at all, which even root respects here.
bool isWritableDirectory(const std::filesystem::path& directory);

} // namespace zettori::platform
