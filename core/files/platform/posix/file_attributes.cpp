/*
 * Tells whether a path leads, through links too, to a regular file; any stat failure gives false.
 */
#include "files/platform/file_attributes.h"

#include <sys/stat.h>

namespace zettori::platform {

bool FileExists(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace zettori::platform
