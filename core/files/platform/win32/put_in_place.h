#pragma once

#include <filesystem>
#include <windows.h>

namespace zettori::platform {

// The system's calls that put a saved file in the place of the file it replaces, as Windows
// declares ReplaceFileW and MoveFileExW; tests give calls of their own.
struct PlacingCalls {
    BOOL(WINAPI* replace)
    (LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID exclude,
     LPVOID reserved);
    BOOL(WINAPI* move)(LPCWSTR from, LPCWSTR to, DWORD flags);
};

PlacingCalls windowsPlacingCalls();

// One attempt at putting from in to's place, on the disk when it returns: ERROR_SUCCESS, or the
// system's reason for the refusal. An existing file is replaced by ReplaceFileW, which keeps what
// the old file was (its owner, permissions, alternate data streams, attributes, creation time and
// short name); where it refuses, as for a file system that cannot, a rename takes its place, which
// keeps none of that.
DWORD putInPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                 const PlacingCalls& calls);

} // namespace zettori::platform
