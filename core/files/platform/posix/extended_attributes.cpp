/*
 * Makes the extended attributes of an open file match those of a file given by path. It reads both
 * lists of names, removes the names that only the open file has, and then writes each wanted value
 * that differs. An attribute that fails does not stop the others; it only makes the result false.
 */
#include "files/platform/posix/extended_attributes.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <sys/xattr.h>
#include <vector>

namespace zettori::platform {

namespace {

// Asks once for the size and then for the bytes, again while another program makes them grow.
template <typename Read> std::optional<std::string> readGrowing(Read read) {
    for (;;) {
        // With no buffer and size 0, the call answers with the size needed.
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        // ERANGE means the data outgrew the buffer after its size was asked, so both calls are
        // made again. Data that shrank is handled by the resize above.
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

// The names of a list that the system gives as names each ended by a NUL.
std::vector<std::string> namesOf(const std::string& list) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = list.find('\0', start);
        // For "user.a" and "user.b", each with its NUL, the first end is 6 and start becomes 7;
        // the second end is 13, and start reaches the size of 14.
        names.push_back(list.substr(start, end - start));
        start = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

bool unsupported() {
    return errno == ENOTSUP;
}

} // namespace

bool copyExtendedAttributes(const std::filesystem::path& original, int file) {
    const char* path = original.c_str();
    const std::optional<std::string> wanted =
        readGrowing([&](char* list, std::size_t size) { return ::listxattr(path, list, size); });
    // errno still comes from listxattr here. ENOTSUP counts as an empty list, and any other
    // failure returns before the file is changed.
    if (!wanted && !unsupported()) {
        return false;
    }
    const std::optional<std::string> present =
        readGrowing([&](char* list, std::size_t size) { return ::flistxattr(file, list, size); });
    const std::vector<std::string> wantedNames = namesOf(wanted.value_or(""));
    bool kept = true;
    for (const std::string& name : namesOf(present.value_or(""))) {
        if (std::find(wantedNames.begin(), wantedNames.end(), name) == wantedNames.end()) {
            // The call stands before kept, so that it still runs after an earlier failure.
            kept = ::fremovexattr(file, name.c_str()) == 0 && kept;
        }
    }
    for (const std::string& name : wantedNames) {
        const std::optional<std::string> value = readGrowing([&](char* bytes, std::size_t size) {
            return ::getxattr(path, name.c_str(), bytes, size);
        });
        const std::optional<std::string> now = readGrowing([&](char* bytes, std::size_t size) {
            return ::fgetxattr(file, name.c_str(), bytes, size);
        });
        if (!value) {
            kept = false;
        } else if (value != now) {
            kept = ::fsetxattr(file, name.c_str(), value->data(), value->size(), 0) == 0 && kept;
        }
    }
    return kept;
}

} // namespace zettori::platform
