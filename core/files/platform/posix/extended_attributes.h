#pragma once

#include <filesystem>

namespace zettori::platform {

// Gives the open file exactly the extended attributes of original, its ACLs among them (they
// live in the system.posix_acl_* attributes): each of original's, and none that the file got
// from its folder. True when all of them could be set; a file system without extended
// attributes has none to copy.
bool copyExtendedAttributes(const std::filesystem::path& original, int file);

} // namespace zettori::platform
