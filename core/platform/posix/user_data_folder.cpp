/*
 * Chooses the per-user folder from the environment, with the user database and then the temporary
 * folder as fallbacks, and tests whether a directory can be written to; it creates nothing.
 */
#include "platform/user_data_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zettori::platform {

namespace {

std::filesystem::path homeFolder() {
    // An empty HOME counts as unset.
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

bool isWritableDirectory(const std::filesystem::path& directory) {
    struct stat status {};
    // For root, access alone would accept a directory of mode 0555; 0555 & 0222 is 0, so the mode
    // test refuses it.
    return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           (status.st_mode & 0222) != 0 && ::access(directory.c_str(), W_OK) == 0;
}

} // namespace zettori::platform
