/*
 * Reads whole files and creates missing ones empty through the Windows API, turning failures into
 * a FileError with the operation, path and reason. The reported size only sets the first buffer;
 * reading ends when ReadFile succeeds with 0 bytes.
 */
#include "platform/file_io.h"

#include "file_error.h"
#include "platform/win32/last_error.h"

#include <algorithm>

namespace zettori::platform {

namespace {

[[noreturn]] void fail(FileOperation operation, const std::filesystem::path& path,
                       std::error_code reason) {
    throw FileError(operation, path, reason);
}

bool isDirectory(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

std::string readFile(const std::filesystem::path& path) {
    // CreateFileW without backup semantics refuses a directory with a plain access error, so this
    // test comes first to give the real reason.
    if (isDirectory(path)) {
        fail(FileOperation::Read, path, std::make_error_code(std::errc::is_a_directory));
    }
    // Sharing for writing lets the file open even while another program holds it open for writing.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        fail(FileOperation::Read, path, lastError());
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        fail(FileOperation::Read, path, lastError());
    }
    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            // A request for 0 bytes would look like the end of the file, so there must be room
            // before each read. The 4096 makes an empty buffer grow too: 0 becomes 4096, and 100
            // becomes 4296.
            content.resize(content.size() * 2 + 4096);
        }
        // ReadFile takes a 32-bit count, so one call asks for at most 1 GiB and a larger file
        // takes several rounds.
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - filled, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), content.data() + filled, wanted, &got, nullptr)) {
            fail(FileOperation::Read, path, lastError());
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    content.resize(filled);
    return content;
}

void createEmptyFileIfMissing(const std::filesystem::path& path) {
    // CREATE_NEW fails when the file exists, which leaves its content alone and counts as success
    // below.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            fail(FileOperation::Create, path, lastError());
        }
        return;
    }
    if (const std::error_code error = file.close()) {
        fail(FileOperation::Create, path, error);
    }
}

} // namespace zettori::platform
