#pragma once

#include <filesystem>
#include <optional>
#include <windows.h>

namespace zettori::platform {

// What the symbolic link at path says it leads to, also when nothing is there; nothing when path
// is no symbolic link.
std::optional<std::filesystem::path> symbolicLinkText(const std::filesystem::path& path);

// A path as reparse data or the final-path query spell it ("\??\C:\...", "\\?\UNC\server\...")
// in its usual form ("C:\...", "\\server\...").
std::wstring usualPathForm(std::wstring path);

// The path the system gives an open file, every link on the way followed, in its usual form
// ("C:\..." or "\\server\share\...").
std::optional<std::filesystem::path> finalPathOf(HANDLE file);

// True when both paths spell the same name as Windows compares names, regardless of case.
bool sameFileName(const std::filesystem::path& first, const std::filesystem::path& second);

} // namespace zettori::platform
