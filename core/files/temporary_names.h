#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace zettori {

// A file name as the system spells it: bytes on POSIX, UTF-16 on Windows.
using NativeName = std::filesystem::path::string_type;

// The files a replacement makes beside its target.
enum class SideFileKind {
    Temporary, // ".fot.dat.1234567.tmp": the new content, renamed over the target when complete
    Backup,    // ".fot.dat.1234567.bak": the old content, kept while the target is rewritten
};

// The name of a side file of the target with that number. The target's name is shortened from
// its end, never inside a character, so that the side file's name stays within longestName.
NativeName sideFileName(SideFileKind kind, const NativeName& targetName, std::uint32_t number,
                        std::size_t longestName);

// True for every name that sideFileName gives a side file of that kind of the target, whatever
// its number, and for no other name.
bool isSideFileName(SideFileKind kind, const NativeName& name, const NativeName& targetName,
                    std::size_t longestName);

// isSideFileName of a temporary file.
bool isTemporaryFileName(const NativeName& name, const NativeName& targetName,
                         std::size_t longestName);

} // namespace zettori
