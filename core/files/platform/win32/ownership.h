#pragma once

#include "files/platform/atomic_replace.h"

#include <filesystem>
#include <system_error>
#include <vector>
#include <windows.h>

namespace zettori::platform {

// Who may change the open file or folder: its owner, and each entry of its access list that lets
// another than this user, the system or the administrators write it.
FileOwnership ownershipOf(HANDLE file, std::error_code& error);
FileOwnership ownershipOf(const std::filesystem::path& path, std::error_code& error);

// Security attributes that give this user alone every right, inherited from no folder, for a
// file or a folder when it is made. Neither copied nor moved: the attributes point into it.
class UserOnlySecurity {
public:
    UserOnlySecurity();
    UserOnlySecurity(const UserOnlySecurity&) = delete;
    UserOnlySecurity& operator=(const UserOnlySecurity&) = delete;

    // Nothing where this user's token could not be read: the folder's permissions then.
    SECURITY_ATTRIBUTES* attributes() { return m_user.empty() ? nullptr : &m_attributes; }

private:
    std::vector<BYTE> m_user;
    std::vector<BYTE> m_list;
    SECURITY_DESCRIPTOR m_descriptor{};
    SECURITY_ATTRIBUTES m_attributes{};
};

} // namespace zettori::platform
