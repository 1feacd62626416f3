/*
 * Passes the question on to the platform layer, which alone decides.
 */
#include "files/file_exists.h"

#include "files/platform/file_attributes.h"

namespace zettori {

bool FileExists(const std::filesystem::path& path) {
    return platform::FileExists(path);
}

} // namespace zettori
