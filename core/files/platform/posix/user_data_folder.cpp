#include "files/platform/user_data_folder.h"

#include "files/platform/posix/last_error.h"
#include "files/platform/posix/ownership.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zettori::platform {

namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user ? std::filesystem::path(user->pw_dir) : std::filesystem::temp_directory_path();
}

} // namespace

std::filesystem::path userDataFolder() {
    // Relative values are invalid by the XDG rules and are ignored like a missing one.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::filesystem::path(data) / "zettori";
    }
    return homeFolder() / ".local" / "share" / "zettori";
}

// The folders it is in are made as any; where they cannot be, the folder's own making says why,
// or their failure where it finds no folder to make it in.
std::error_code createUsersOwnFolder(const std::filesystem::path& folder) {
    std::error_code above;
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), above);
    }
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
        return {};
    }
    return errno == ENOENT && above ? above : lastError();
}

FileOwnership folderOwnership(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        error = lastError();
        return {};
    }
    return ownershipOf(status);
}

std::error_code directoryWriteError(const std::filesystem::path& directory) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0) {
        return lastError();
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::not_a_directory);
    }
    if ((status.st_mode & 0222) == 0) {
        return std::make_error_code(std::errc::permission_denied);
    }
    return ::access(directory.c_str(), W_OK) == 0 ? std::error_code() : lastError();
}

// The folders of the file-system hierarchy that hold installed software; /usr/local is under /usr.
bool isInstalledLocation(const std::filesystem::path& directory) {
    constexpr std::array<const char*, 2> kInstalledFolders{"/usr", "/opt"};
    const std::filesystem::path normal = directory.lexically_normal();
    return std::any_of(kInstalledFolders.begin(), kInstalledFolders.end(), [&](const char* folder) {
        const std::filesystem::path relative = normal.lexically_relative(folder);
        return !relative.empty() && *relative.begin() != "..";
    });
}

} // namespace zettori::platform
