/*
 * Hands the path to the platform layer and returns its answer.
 */
#include "file_exists.h"

#include "platform/file_attributes.h"

namespace zettori {

bool FileExists(const std::filesystem::path& path) {
    return platform::FileExists(path);
}

} // namespace zettori
