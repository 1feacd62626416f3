#pragma once

#include "files/platform/atomic_replace.h"
#include "files/temporary_names.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

namespace zettori {

// How often a new side file's name is drawn again when another file has taken it.
inline constexpr int kNameAttempts = 100;

// The folder a file stands in, also for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& file);

// The refusals of a folder that lets the user write its files but make none.
bool takesNoNewFile(std::error_code error);

// A file of the replacement's own, removed again unless it is kept or has been given the name
// of a file the replacement leaves.
class SideFile {
public:
    SideFile(std::filesystem::path path, platform::OpenFile file);
    SideFile(SideFile&& other) noexcept;
    ~SideFile();
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;
    SideFile& operator=(SideFile&&) = delete;

    platform::OpenFile& file() { return m_file; }
    void keep() { m_kept = true; }

    // Gives the complete file the name to, in one step.
    std::error_code moveOver(const std::filesystem::path& to);

private:
    std::filesystem::path m_path;
    platform::OpenFile m_file;
    bool m_kept = false;
};

// The names of side files for a number.
using NameForNumber = std::function<NativeName(std::uint32_t)>;

// Makes a side file in folder under a name that nameFor gives for some number and that nothing
// has taken.
std::optional<SideFile> createUnderNewName(const std::filesystem::path& folder,
                                           const NameForNumber& nameFor,
                                           platform::OpenFile::Access access,
                                           std::error_code& error);

// The name of a side file of the target in folder, for a number.
NameForNumber sideFileNames(const std::filesystem::path& folder,
                            const std::filesystem::path& target, SideFileKind kind);

} // namespace zettori
