#include "platform/atomic_replace.h"

#include "file_error.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/last_error.h"
#include "platform/win32/symbolic_link.h"

#include <algorithm>
#include <array>

namespace zettori::platform {

namespace {

namespace fs = std::filesystem;

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t nativeOf(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// Opens a file only to look at it; directories open too.
FileHandle openToInspect(const fs::path& path) {
    return FileHandle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::error_code fromStart(HANDLE file) {
    const LARGE_INTEGER start{};
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) ? std::error_code() : lastError();
}

std::error_code writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            return lastError();
        }
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code endHere(HANDLE file) {
    return SetEndOfFile(file) ? std::error_code() : lastError();
}

// The attributes a file may be given; the others belong to how the file is stored.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_SYSTEM;

} // namespace

FileFacts inspectFile(const fs::path& path, std::error_code& error) {
    error.clear();
    const FileHandle file = openToInspect(path);
    if (!file.isOpen()) {
        const DWORD reason = GetLastError();
        if (reason != ERROR_FILE_NOT_FOUND) {
            error = lastError();
        }
        return {};
    }
    FileFacts facts;
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        facts.kind = FileKind::Other;
        return facts;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information)) {
        error = lastError();
        return {};
    }
    const DWORD attributes = information.dwFileAttributes;
    facts.kind =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Directory : FileKind::Regular;
    facts.writable = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
    facts.linkCount = information.nNumberOfLinks;
    return facts;
}

fs::path readSymbolicLink(const fs::path& path, std::error_code& error) {
    error.clear();
    if (std::optional<fs::path> link = symbolicLinkText(path)) {
        return *link;
    }
    // A link the system follows without showing it as one, as Wine does with a Unix link: the
    // final path of an open file names the file it leads to.
    const FileHandle file = openToInspect(path);
    if (!file.isOpen()) {
        return {};
    }
    const std::optional<fs::path> final = finalPathOf(file.get());
    std::error_code ignored;
    if (!final || sameFileName(*final, fs::absolute(path, ignored))) {
        return {};
    }
    return *final;
}

std::size_t longestNameIn(const fs::path& folder) {
    std::array<wchar_t, MAX_PATH + 1> volume{};
    DWORD longest = 0;
    std::error_code ignored;
    const fs::path absolute = fs::absolute(folder, ignored);
    if (GetVolumePathNameW(absolute.c_str(), volume.data(), static_cast<DWORD>(volume.size())) &&
        GetVolumeInformationW(volume.data(), nullptr, 0, nullptr, &longest, nullptr, nullptr, 0) &&
        longest > 0) {
        return longest;
    }
    return 255;
}

bool writtenBeforeProgramStart(const fs::path& file) {
    FILETIME start{};
    FILETIME unused[3]{};
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetProcessTimes(GetCurrentProcess(), &start, &unused[0], &unused[1], &unused[2]) ||
        !GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) {
        return false;
    }
    return CompareFileTime(&data.ftLastWriteTime, &start) < 0;
}

// A new file is opened without sharing, so no other program reads it while it is written; it has
// the permissions its folder gives every new file.
OpenFile OpenFile::create(const fs::path& path, Access, std::error_code& error) {
    error.clear();
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD reason = GetLastError();
        error = reason == ERROR_FILE_EXISTS || reason == ERROR_ALREADY_EXISTS
                    ? std::make_error_code(std::errc::file_exists)
                    : lastError();
    }
    return OpenFile(nativeOf(file));
}

OpenFile OpenFile::openExisting(const fs::path& path, std::error_code& error) {
    error.clear();
    OpenFile opened(
        nativeOf(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (opened.m_handle == -1) {
        error = lastError();
    } else if (GetFileType(handleOf(opened.m_handle)) != FILE_TYPE_DISK) {
        error = FileProblem::NotARegularFile;
    }
    return opened;
}

OpenFile::~OpenFile() {
    if (m_handle != -1) {
        CloseHandle(handleOf(m_handle));
    }
}

// The attributes are what a new file takes over from the old one. Its owner and the permission
// entries of its own are not: the new file has the saving user as owner and the folder's
// inherited permissions.
bool OpenFile::takeOverAttributes(const fs::path& original) {
    const DWORD attributes = GetFileAttributesW(original.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    // Zero would leave the attributes as they are; a plain file's are "normal".
    const DWORD kept = attributes & kSettableAttributes;
    FILE_BASIC_INFO information{};
    information.FileAttributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(handleOf(m_handle), FileBasicInfo, &information,
                                      sizeof(information));
}

std::error_code OpenFile::replaceContent(std::string_view bytes) {
    const HANDLE file = handleOf(m_handle);
    if (const std::error_code error = fromStart(file)) {
        return error;
    }
    if (const std::error_code error = writeAll(file, bytes)) {
        return error;
    }
    return endHere(file);
}

std::error_code OpenFile::replaceContentWith(const OpenFile& source) {
    const HANDLE file = handleOf(m_handle);
    const HANDLE from = handleOf(source.m_handle);
    if (const std::error_code error = fromStart(file)) {
        return error;
    }
    if (const std::error_code error = fromStart(from)) {
        return error;
    }
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            return lastError();
        }
        if (got == 0) {
            return endHere(file);
        }
        if (const std::error_code error = writeAll(file, std::string_view(buffer.data(), got))) {
            return error;
        }
    }
}

std::error_code OpenFile::sync() {
    return FlushFileBuffers(handleOf(m_handle)) ? std::error_code() : lastError();
}

std::error_code OpenFile::close() {
    const HANDLE file = handleOf(std::exchange(m_handle, -1));
    return CloseHandle(file) ? std::error_code() : lastError();
}

// The rename goes to the disk before it returns. Windows refuses it while another program has
// the target open for a moment, as another copy of this program replacing the same file, a virus
// scanner or an indexer does, so a refusal is tried again for about half a second.
std::error_code renameOver(const fs::path& from, const fs::path& to) {
    constexpr int kTries = 20;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return {};
        }
        const DWORD error = GetLastError();
        if (attempt == kTries ||
            (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) {
            return {static_cast<int>(error), std::system_category()};
        }
        Sleep(25);
    }
}

void removeFile(const fs::path& path) noexcept {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

// renameOver writes through already.
void syncFolder(const fs::path&) noexcept {}

} // namespace zettori::platform
