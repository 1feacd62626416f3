#include "files/platform/file_io.h"

#include "files/platform/file_error.h"
#include "files/platform/win32/file_handle.h"
#include "files/platform/win32/last_error.h"

#include <algorithm>
#include <limits>

namespace zettori::platform {

namespace {

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Refuses what is not a file on a disk before a byte is read: a device such as NUL or CON, or a
// named pipe, may never end. Nothing when no file stands under path.
std::optional<FileHandle> openRegularFile(const std::filesystem::path& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.isOpen() && isMissing(GetLastError())) {
        return std::nullopt;
    }
    if (!file.isOpen()) {
        throw FileError(FileOperation::Read, path, lastError());
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw FileError(FileOperation::Read, path, FileProblem::NotARegularFile);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information)) {
        throw FileError(FileOperation::Read, path, lastError());
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw FileError(FileOperation::Read, path, std::make_error_code(std::errc::is_a_directory));
    }
    return file;
}

// All of the file up to limit bytes, also when it grows while it is read.
std::string readAll(const FileHandle& file, const std::filesystem::path& path, std::size_t limit) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        throw FileError(FileOperation::Read, path, lastError());
    }
    std::string content(std::min(static_cast<std::size_t>(size.QuadPart), limit), '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        if (filled == content.size()) {
            content.resize(std::min(content.size() * 2 + 4096, limit));
        }
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - filled, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), content.data() + filled, wanted, &got, nullptr)) {
            throw FileError(FileOperation::Read, path, lastError());
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    content.resize(filled);
    return content;
}

} // namespace

std::optional<std::string> readFileIfPresent(const std::filesystem::path& path) {
    return readFileStartIfPresent(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> readFileStartIfPresent(const std::filesystem::path& path,
                                                  std::size_t limit) {
    const std::optional<FileHandle> file = openRegularFile(path);
    if (!file) {
        return std::nullopt;
    }
    return readAll(*file, path, limit);
}

void createEmptyFileIfMissing(const std::filesystem::path& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            throw FileError(FileOperation::Create, path, lastError());
        }
        return;
    }
    if (const std::error_code error = file.close()) {
        throw FileError(FileOperation::Create, path, error);
    }
}

} // namespace zettori::platform
