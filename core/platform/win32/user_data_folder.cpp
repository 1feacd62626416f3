/*
 * Finds the local application data folder, or the temporary folder when the system gives none, and
 * tests a directory by creating a file in it.
 */
#include "platform/user_data_folder.h"

#include "platform/win32/last_error.h"

#include <random>
#include <shlobj.h>
#include <string>

namespace zettori::platform {

std::filesystem::path userDataFolder() {
    PWSTR folder = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder))) {
        CoTaskMemFree(folder);
        return std::filesystem::temp_directory_path() / L"Zettori";
    }
    std::filesystem::path path(folder);
    // The path holds its own copy by now; the system's string must be freed on success and failure
    // alike.
    CoTaskMemFree(folder);
    return path / L"Zettori";
}

// Access rights decide on Windows, and only making a file shows them reliably.
bool isWritableDirectory(const std::filesystem::path& directory) {
    const std::filesystem::path probe =
        directory / (L".zettori-" + std::to_wstring(std::random_device()()) + L".tmp");
    // The system deletes the probe when its handle closes, so no cleanup call is needed.
    FileHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.isOpen();
}

} // namespace zettori::platform
