/*
 * Answers who may change a file or folder, and builds the security attributes for new ones that
 * belong to this user alone. Both parts start from the user's SID in the process token. The two
 * ownershipOf calls differ just in how they fetch the security descriptor, by handle or by path;
 * the result is then judged in one place, first by the owner and then by the entries of the access
 * list.
 */
#include "files/platform/win32/ownership.h"

#include "files/platform/win32/last_error.h"

#include <aclapi.h>
#include <memory>

namespace zettori::platform {

namespace {

// The rights that change a file, its content, its names or who may change it.
constexpr ACCESS_MASK kWritingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                                       FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER |
                                       GENERIC_WRITE | GENERIC_ALL;

std::vector<BYTE> tokenInformation(TOKEN_INFORMATION_CLASS kind) {
    HANDLE token = nullptr;
    std::vector<BYTE> buffer;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return buffer;
    }
    DWORD size = 0;
    // Called without a buffer to learn the size; the second call fills it. An empty result means
    // the token could not be read. The structure returned holds pointers into this same buffer, so
    // the buffer must outlive their use.
    GetTokenInformation(token, kind, nullptr, 0, &size);
    buffer.resize(size);
    if (size == 0 || !GetTokenInformation(token, kind, buffer.data(), size, &size)) {
        buffer.clear();
    }
    CloseHandle(token);
    return buffer;
}

// This user and the token's default owner, which files an administrator makes may have.
struct Owners {
    std::vector<BYTE> user = tokenInformation(TokenUser);
    std::vector<BYTE> owner = tokenInformation(TokenOwner);

    // A buffer that could not be filled matches nobody, so an unreadable token makes files look
    // like somebody else's.
    bool include(PSID sid) const {
        return (!user.empty() &&
                EqualSid(sid, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid)) ||
               (!owner.empty() &&
                EqualSid(sid, reinterpret_cast<const TOKEN_OWNER*>(owner.data())->Owner));
    }
};

// The owner-rights SID stands for whoever owns the file, and the owner is judged separately in
// ownershipFrom.
bool mayAlwaysWrite(PSID sid, const Owners& owners) {
    return owners.include(sid) || IsWellKnownSid(sid, WinLocalSystemSid) ||
           IsWellKnownSid(sid, WinBuiltinAdministratorsSid) ||
           IsWellKnownSid(sid, WinCreatorOwnerRightsSid);
}

bool othersMayWrite(const ACL* list, const Owners& owners) {
    if (list == nullptr) {
        return true; // no list at all lets everybody do everything
    }
    for (DWORD index = 0; index < list->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(const_cast<ACL*>(list), index, &entry)) {
            // An entry that cannot be read counts as one that lets others write.
            return true;
        }
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        // Inherit-only entries apply to what is made inside a folder, not to the folder itself.
        // Denying entries are passed over too, so a right granted to others counts even where
        // another entry denies it.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) {
            continue;
        }
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        // The SID is stored inside the entry and begins at SidStart, so the address of that field
        // is the SID.
        PSID sid = const_cast<DWORD*>(&allowed->SidStart);
        // An entry that lets another user read passes; one that adds FILE_WRITE_DATA ends the
        // search with true.
        if ((allowed->Mask & kWritingRights) != 0 && !mayAlwaysWrite(sid, owners)) {
            return true;
        }
    }
    // Reached for a list with no entries as well, which grants nobody access, unlike a missing
    // list.
    return false;
}

FileOwnership ownershipFrom(DWORD result, PSID owner, const ACL* list, PSECURITY_DESCRIPTOR held,
                            std::error_code& error) {
    // The owner and the list point into this descriptor, so it is held until both have been
    // judged, and freed on the error path too.
    const std::unique_ptr<void, decltype(&LocalFree)> descriptor(held, &LocalFree);
    if (result != ERROR_SUCCESS) {
        error = {static_cast<int>(result), std::system_category()};
        return {};
    }
    const Owners owners;
    return {owner != nullptr && owners.include(owner), othersMayWrite(list, owners)};
}

constexpr SECURITY_INFORMATION kWanted = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

} // namespace

FileOwnership ownershipOf(HANDLE file, std::error_code& error) {
    error.clear();
    PSID owner = nullptr;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD result = GetSecurityInfo(file, SE_FILE_OBJECT, kWanted, &owner, nullptr, &list,
                                         nullptr, &descriptor);
    return ownershipFrom(result, owner, list, descriptor, error);
}

FileOwnership ownershipOf(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    PSID owner = nullptr;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD result = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, kWanted, &owner,
                                               nullptr, &list, nullptr, &descriptor);
    return ownershipFrom(result, owner, list, descriptor, error);
}

UserOnlySecurity::UserOnlySecurity()
    : m_user(tokenInformation(TokenUser)) {
    if (m_user.empty()) {
        return;
    }
    PSID user = reinterpret_cast<TOKEN_USER*>(m_user.data())->User.Sid;
    // A SID of 28 bytes gives 8 + 12 + 28 = 48. The entry's size already counts the first four
    // bytes of the SID, so this leaves a little room to spare.
    const DWORD size = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(user);
    m_list.resize(size);
    auto* list = reinterpret_cast<ACL*>(m_list.data());
    // The order matters: the list is initialised before it takes an entry, and the descriptor
    // before it takes the list. The inherit flags pass the entry on to what is made inside a new
    // folder, and SE_DACL_PROTECTED keeps out entries from the folder above.
    if (!InitializeAcl(list, size, ACL_REVISION) ||
        !AddAccessAllowedAceEx(list, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE,
                               FILE_ALL_ACCESS, user) ||
        !InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&m_descriptor, TRUE, list, FALSE) ||
        !SetSecurityDescriptorControl(&m_descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
        // An empty m_user makes attributes() return null, so a half-built descriptor is not handed
        // out.
        m_user.clear();
        return;
    }
    m_attributes = {sizeof(SECURITY_ATTRIBUTES), &m_descriptor, FALSE};
}

} // namespace zettori::platform
