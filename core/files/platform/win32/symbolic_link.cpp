/*
 * Reads where symbolic links lead and brings the system's long path spellings into the usual one.
 * symbolicLinkText asks the link itself, while finalPathOf asks an open handle after the system
 * has followed the links; both pass their result through usualPathForm.
 */
#include "files/platform/win32/symbolic_link.h"

#include "files/platform/win32/file_handle.h"

#include <string>
#include <vector>
#include <winioctl.h>

namespace zettori::platform {

namespace {

// The symbolic-link form of the system's reparse data, which only the driver headers declare.
struct SymbolicLinkData {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    // The offsets and lengths count bytes, not characters, from the start of names.
    WORD substituteOffset;
    WORD substituteLength;
    WORD printOffset;
    WORD printLength;
    ULONG flags;
    WCHAR names[1];
};

} // namespace

std::wstring usualPathForm(std::wstring path) {
    // The share prefixes must be tried before the shorter ones: "\\?\UNC\server\share" loses 8
    // characters and becomes "\\server\share", where the 4-character cut below would leave
    // "UNC\server\share".
    for (const wchar_t* share : {L"\\\\?\\UNC\\", L"\\??\\UNC\\"}) {
        if (path.starts_with(share)) {
            return L"\\\\" + path.substr(8);
        }
    }
    if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\??\\")) {
        return path.substr(4);
    }
    return path;
}

std::optional<std::filesystem::path> symbolicLinkText(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return std::nullopt;
    }
    // FILE_FLAG_OPEN_REPARSE_POINT opens the link instead of its target, so a missing target does
    // no harm; FILE_FLAG_BACKUP_SEMANTICS is needed to open a link to a directory.
    const FileHandle link(
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    std::vector<char> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD got = 0;
    if (!link.isOpen() ||
        !DeviceIoControl(link.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                         static_cast<DWORD>(buffer.size()), &got, nullptr) ||
        got < sizeof(SymbolicLinkData)) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const SymbolicLinkData*>(buffer.data());
    // Other reparse points, such as junctions, carry another tag and lay out their data
    // differently.
    if (data->tag != IO_REPARSE_TAG_SYMLINK) {
        return std::nullopt;
    }
    const auto* names = reinterpret_cast<const char*>(data->names);
    const std::size_t namesStart = static_cast<std::size_t>(names - buffer.data());
    // The names begin at byte 20, so offset 0 and length 40 need at least 60 bytes received.
    if (namesStart + data->substituteOffset + data->substituteLength > got) {
        return std::nullopt;
    }
    const std::wstring substitute(reinterpret_cast<const wchar_t*>(names + data->substituteOffset),
                                  data->substituteLength / sizeof(wchar_t));
    return std::filesystem::path(usualPathForm(substitute));
}

std::optional<std::filesystem::path> finalPathOf(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // When the buffer is too small, the result is the size needed including the terminator,
        // otherwise the length without it. A path of 300 characters first gives 301, then 300,
        // which is below the new size and ends the loop.
        const DWORD length =
            GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(usualPathForm(path));
        }
        path.resize(length);
    }
}

bool sameFileName(const std::filesystem::path& first, const std::filesystem::path& second) {
    const std::wstring& a = first.native();
    const std::wstring& b = second.native();
    // Only case is evened out: a relative path and its absolute form, or "/" and "\", still
    // differ.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace zettori::platform
