#include "files/platform/atomic_replace.h"

#include "files/platform/file_error.h"
#include "files/platform/win32/file_handle.h"
#include "files/platform/win32/last_error.h"
#include "files/platform/win32/ownership.h"
#include "files/platform/win32/put_in_place.h"
#include "files/platform/win32/regular_file.h"
#include "files/platform/win32/symbolic_link.h"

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

// Where a read or a write of a file opened for plain reads and writes begins.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

// A symbolic link, a junction or another reparse point that stands for a name elsewhere.
bool isLink(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return !GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof(tag)) ||
           ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
            IsReparseTagNameSurrogate(tag.ReparseTag));
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& information) {
    return {information.dwVolumeSerialNumber,
            (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

bool isReparsePoint(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    return !GetFileInformationByHandle(file, &information) ||
           (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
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
    facts.identity = identityOf(information);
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
// none, another copy of this program neither, removes it: that is how it is held. A private one
// has an access list of this user alone, any other the permissions its folder gives new files.
OpenFile OpenFile::create(const fs::path& path, Access access, std::error_code& error) {
    error.clear();
    UserOnlySecurity userOnly;
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE | READ_CONTROL, 0,
                    access == Access::Private ? userOnly.attributes() : nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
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
    const auto open = [&path](DWORD flags) {
        return OpenFile(
            nativeOf(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, flags, nullptr)));
    };
    OpenFile opened = open(FILE_FLAG_OPEN_REPARSE_POINT);
    error = checkRegularFile(handleOf(opened.m_handle));
    if (!error && isLink(handleOf(opened.m_handle))) {
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    } else if (!error && isReparsePoint(handleOf(opened.m_handle))) {
        // A file the system keeps elsewhere, as in a cloud folder, opens as its content.
        opened = open(FILE_ATTRIBUTE_NORMAL);
        error = checkRegularFile(handleOf(opened.m_handle));
    }
    return opened;
}

// Directories open too, so that one is told as a directory.
OpenFile OpenFile::openToRead(const fs::path& path, std::error_code& error) {
    OpenFile opened(
        nativeOf(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    const DWORD reason = GetLastError();
    error = checkRegularFile(handleOf(opened.m_handle));
    if (opened.m_handle == -1 &&
        (reason == ERROR_FILE_NOT_FOUND || reason == ERROR_PATH_NOT_FOUND)) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return opened;
}

// Without sharing, the opening fails while anybody has the file open; a link is opened itself.
OpenFile OpenFile::openUnheld(const fs::path& path, std::error_code& error) {
    error.clear();
    OpenFile opened(
        nativeOf(CreateFileW(path.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES | DELETE, 0,
                             nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr)));
    if (opened.m_handle == -1 && GetLastError() == ERROR_SHARING_VIOLATION) {
        error = std::make_error_code(std::errc::device_or_resource_busy);
        return opened;
    }
    error = checkRegularFile(handleOf(opened.m_handle));
    if (!error && isReparsePoint(handleOf(opened.m_handle))) {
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

std::error_code OpenFile::identify(FileIdentity& identity) const {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handleOf(m_handle), &information)) {
        return lastError();
    }
    identity = identityOf(information);
    return {};
}

std::error_code OpenFile::ownership(FileOwnership& ownership) const {
    std::error_code error;
    ownership = ownershipOf(handleOf(m_handle), error);
    return error;
}

// ReadFile and WriteFile take the offset of a file opened for plain reads and writes and wait
// until they are done.
std::error_code OpenFile::readAt(std::uint64_t offset, char* buffer, std::size_t size,
                                 std::size_t& got) const {
    OVERLAPPED where = at(offset);
    DWORD read = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    got = 0;
    if (!ReadFile(handleOf(m_handle), buffer, wanted, &read, &where)) {
        return GetLastError() == ERROR_HANDLE_EOF ? std::error_code() : lastError();
    }
    got = read;
    return {};
}

std::error_code OpenFile::writeAt(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        OVERLAPPED where = at(offset);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handleOf(m_handle), bytes.data(), chunk, &written, &where)) {
            return lastError();
        }
        bytes.remove_prefix(written);
        offset += written;
    }
    return {};
}

std::error_code OpenFile::cutAt(std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return SetFileInformationByHandle(handleOf(m_handle), FileEndOfFileInfo, &end, sizeof(end))
               ? std::error_code()
               : lastError();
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
