#include "files/platform/atomic_replace.h"

#include "files/platform/file_error.h"
#include "files/platform/win32/file_handle.h"
#include "files/platform/win32/last_error.h"
#include "files/platform/win32/put_in_place.h"
#include "files/platform/win32/symbolic_link.h"

#include <algorithm>
#include <array>
#include <functional>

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

// Reads the file from its first byte to its end and hands each piece to take, which may stop it.
std::error_code readEveryPiece(HANDLE file,
                               const std::function<std::error_code(std::string_view)>& take) {
    if (const std::error_code error = fromStart(file)) {
        return error;
    }
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            return lastError();
        }
        if (got == 0) {
            return {};
        }
        if (const std::error_code error = take(std::string_view(buffer.data(), got))) {
            return error;
        }
    }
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
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        facts.writeRefusal = std::make_error_code(std::errc::permission_denied);
    }
    facts.linkCount = information.nNumberOfLinks;
    facts.size = (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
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

// A new file is opened without sharing, so no other program reads it while it is written, and
// none, another copy of this program neither, removes it: that is how it is held. It has the
// permissions its folder gives every new file.
OpenFile OpenFile::create(const fs::path& path, Access, std::error_code& error) {
    error.clear();
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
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

// Without sharing, the opening fails while anybody has the file open; a link is opened itself.
OpenFile OpenFile::openUnheld(const fs::path& path, std::error_code& error) {
    error.clear();
    OpenFile opened(
        nativeOf(CreateFileW(path.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES | DELETE, 0,
                             nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr)));
    BY_HANDLE_FILE_INFORMATION information{};
    if (opened.m_handle == -1) {
        error = GetLastError() == ERROR_SHARING_VIOLATION
                    ? std::make_error_code(std::errc::device_or_resource_busy)
                    : lastError();
    } else if (GetFileType(handleOf(opened.m_handle)) != FILE_TYPE_DISK ||
               !GetFileInformationByHandle(handleOf(opened.m_handle), &information) ||
               (information.dwFileAttributes &
                (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        error = FileProblem::NotARegularFile;
    }
    return opened;
}

OpenFile::~OpenFile() {
    if (m_handle != -1) {
        CloseHandle(handleOf(m_handle));
    }
}

// The attributes are what a new file takes over from the old one here; its owner, its own
// permission entries and its streams come with the replacement itself (putInPlace), where the
// file system keeps them.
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
    if (const std::error_code error = fromStart(file)) {
        return error;
    }
    const std::error_code error =
        readEveryPiece(handleOf(source.m_handle),
                       [file](std::string_view piece) { return writeAll(file, piece); });
    return error ? error : endHere(file);
}

std::error_code OpenFile::readContent(std::string& bytes) const {
    bytes.clear();
    return readEveryPiece(handleOf(m_handle), [&](std::string_view piece) {
        bytes.append(piece);
        return std::error_code();
    });
}

std::error_code OpenFile::sync() {
    return FlushFileBuffers(handleOf(m_handle)) ? std::error_code() : lastError();
}

std::error_code OpenFile::close() {
    const HANDLE file = handleOf(std::exchange(m_handle, -1));
    return CloseHandle(file) ? std::error_code() : lastError();
}

// Windows renames no file that is open without delete sharing, so the file is closed first.
std::error_code OpenFile::moveOver(const fs::path& from, const fs::path& to) {
    if (const std::error_code error = close()) {
        return error;
    }
    return renameOver(from, to);
}

// The file goes when its handle is closed; a read-only one loses the attribute first.
void OpenFile::removeAndClose(const fs::path& path) noexcept {
    if (m_handle == -1) {
        removeFile(path);
        return;
    }
    const HANDLE file = handleOf(m_handle);
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof(basic));
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition));
    close();
}

// The rename goes to the disk before it returns; over an existing file it keeps what that file
// was, where the file system can (putInPlace). Windows refuses it while another program has
// the target open for a moment, as another copy of this program replacing the same file, a virus
// scanner or an indexer does, so a refusal is tried again for about half a second.
std::error_code renameOver(const fs::path& from, const fs::path& to) {
    constexpr int kTries = 20;
    const PlacingCalls calls = windowsPlacingCalls();
    for (int attempt = 1;; ++attempt) {
        const DWORD error = putInPlace(from, to, calls);
        if (error == ERROR_SUCCESS) {
            return {};
        }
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
