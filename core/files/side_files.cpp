/*
 * Makes files with drawn names beside a target and ties each one's life to a SideFile object.
 * sideFileNames supplies the naming function, createUnderNewName draws numbers until a name is
 * free, and the destructor removes the file unless keep or a successful moveOver came first.
 */
#include "files/side_files.h"

#include <random>
#include <utility>

namespace zettori {

namespace fs = std::filesystem;
using platform::OpenFile;

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool takesNoNewFile(std::error_code error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

SideFile::SideFile(fs::path path, OpenFile file)
    : m_path(std::move(path))
    , m_file(std::move(file)) {}

// The source is marked as kept, so that its destructor does not remove the file that now belongs
// to the new object.
SideFile::SideFile(SideFile&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_file(std::move(other.m_file))
    , m_kept(std::exchange(other.m_kept, true)) {}

SideFile::~SideFile() {
    if (!m_kept) {
        m_file.removeAndClose(m_path);
    }
}

std::error_code SideFile::moveOver(const fs::path& to) {
    const std::error_code error = m_file.moveOver(m_path, to);
    // After a success the old name is gone and there is nothing to remove; after a failure the
    // destructor clears the file away.
    m_kept = !error;
    return error;
}

std::optional<SideFile> createUnderNewName(const fs::path& folder, const NameForNumber& nameFor,
                                           OpenFile::Access access, std::error_code& error) {
    std::random_device entropy;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path path = folder / nameFor(entropy());
        OpenFile file = OpenFile::create(path, access, error);
        if (!error) {
            return SideFile(std::move(path), std::move(file));
        }
        // Only a taken name is worth another draw. If all attempts meet one, error still says
        // file_exists.
        if (error != std::errc::file_exists) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

NameForNumber sideFileNames(const fs::path& folder, const fs::path& target, SideFileKind kind) {
    return [kind, name = target.filename().native(), longestName = platform::longestNameIn(folder)](
               std::uint32_t number) { return sideFileName(kind, name, number, longestName); };
}

} // namespace zettori
