#include "files/platform/user_data_folder.h"

#include "files/platform/win32/file_handle.h"
#include "files/platform/win32/last_error.h"
#include "files/platform/win32/ownership.h"

#include <optional>
#include <random>
#include <shlobj.h>
#include <string>

namespace zettori::platform {

namespace {

std::optional<std::filesystem::path> knownFolder(const KNOWNFOLDERID& id) {
    PWSTR folder = nullptr;
    const bool found = SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &folder));
    std::optional<std::filesystem::path> path;
    if (found) {
        path = std::filesystem::path(folder);
    }
    CoTaskMemFree(folder);
    return path;
}

// Windows compares names without regard to case, so a folder is inside another when the other's
// name, compared the same way, is its beginning up to a separator.
bool isInside(const std::wstring& directory, const std::wstring& folder) {
    const std::size_t length = folder.size();
    return length > 0 && directory.size() >= length &&
           CompareStringOrdinal(directory.c_str(), static_cast<int>(length), folder.c_str(),
                                static_cast<int>(length), TRUE) == CSTR_EQUAL &&
           (directory.size() == length || directory[length] == L'\\');
}

} // namespace

std::filesystem::path userDataFolder() {
    const std::optional<std::filesystem::path> folder = knownFolder(FOLDERID_LocalAppData);
    return (folder ? *folder : std::filesystem::temp_directory_path()) / L"Zettori";
}

// The folders it is in are made as any; where they cannot be, the folder's own making says why,
// or their failure where it finds no folder to make it in.
std::error_code createUsersOwnFolder(const std::filesystem::path& folder) {
    std::error_code above;
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), above);
    }
    UserOnlySecurity userOnly;
    if (CreateDirectoryW(folder.c_str(), userOnly.attributes())) {
        return {};
    }
    const DWORD reason = GetLastError();
    if (reason == ERROR_ALREADY_EXISTS) {
        return {};
    }
    return reason == ERROR_PATH_NOT_FOUND && above ? above : lastError();
}

FileOwnership folderOwnership(const std::filesystem::path& folder, std::error_code& error) {
    return ownershipOf(folder, error);
}

// Access rights decide on Windows, and only making a file shows them reliably.
std::error_code directoryWriteError(const std::filesystem::path& directory) {
    const std::filesystem::path probe =
        directory / (L".zettori-" + std::to_wstring(std::random_device()()) + L".tmp");
    FileHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.isOpen() ? std::error_code() : lastError();
}

bool isInstalledLocation(const std::filesystem::path& directory) {
    const std::wstring normal = directory.lexically_normal().wstring();
    for (const KNOWNFOLDERID& id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
        const std::optional<std::filesystem::path> folder = knownFolder(id);
        if (folder && isInside(normal, folder->lexically_normal().wstring())) {
            return true;
        }
    }
    return false;
}

} // namespace zettori::platform
