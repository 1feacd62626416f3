#pragma once

#include "files/platform/atomic_replace.h"

#include <filesystem>
#include <system_error>

namespace zettori::platform {

// The folder where the program keeps this user's files when it cannot keep them beside itself:
// $XDG_DATA_HOME/zettori, or ~/.local/share/zettori, on POSIX; %LOCALAPPDATA%\Zettori on Windows.
std::filesystem::path userDataFolder();

// Makes the folder when it is missing, and the folders it is in: the folder itself for this user
// alone (0700 on POSIX, on Windows with an access list of this user alone).
std::error_code createUsersOwnFolder(const std::filesystem::path& folder);

// Who may change the folder, links followed.
FileOwnership folderOwnership(const std::filesystem::path& folder, std::error_code& error);

// Why the program may not make files in directory, in the system's words; no error when it may.
// On POSIX a directory that carries no write permission bit at all is refused even to root.
std::error_code directoryWriteError(const std::filesystem::path& directory);

// True when directory lies where the system keeps installed programs: /usr and /opt on POSIX,
// Program Files on Windows. A program there keeps no files beside itself, even when root or an
// administrator could write there.
bool isInstalledLocation(const std::filesystem::path& directory);

} // namespace zettori::platform
