/*
 * Builds the exception's message from operation and path, such as: cannot write "a.txt".
 */
#include "file_error.h"

#include <string>

namespace zettori {

namespace {

std::string describe(FileOperation operation, const std::filesystem::path& path) {
    const char* verb = "read";
    switch (operation) {
    case FileOperation::Read:
        verb = "read";
        break;
    case FileOperation::Create:
        verb = "create";
        break;
    case FileOperation::Write:
        verb = "write";
        break;
    }
    // In C++20 u8string yields char8_t, so its UTF-8 bytes are copied into a std::string.
    const std::u8string name = path.u8string();
    return std::string("cannot ") + verb + " \"" + std::string(name.begin(), name.end()) + "\"";
}

} // namespace

// The base is built first, so describe reads path before it is moved from.
FileError::FileError(FileOperation operation, std::filesystem::path path, std::error_code reason)
    : std::system_error(reason, describe(operation, path))
    , m_operation(operation)
    , m_path(std::move(path)) {}

} // namespace zettori
