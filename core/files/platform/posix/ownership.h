#pragma once

#include "files/platform/atomic_replace.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zettori::platform {

// Who may change the file or folder of the status: its owner, and its group and others by their
// write permission bits (an ACL that grants more shows in the group bits as its mask).
inline FileOwnership ownershipOf(const struct stat& status) {
    return {status.st_uid == ::geteuid(), (status.st_mode & 022) != 0};
}

} // namespace zettori::platform
