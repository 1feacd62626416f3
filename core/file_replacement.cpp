#include "file_replacement.h"

#include "file_error.h"
#include "platform/atomic_replace.h"
#include "temporary_names.h"

#include <optional>
#include <random>

namespace zettori {

namespace {

namespace fs = std::filesystem;
using platform::FileFacts;
using platform::FileKind;
using platform::OpenFile;

// Linux follows no more links than this in one path either.
constexpr int kLongestLinkChain = 40;
constexpr int kNameAttempts = 100;

[[noreturn]] void fail(const fs::path& path, std::error_code reason) {
    throw FileError(FileOperation::Write, path, reason);
}

void check(const fs::path& path, std::error_code reason) {
    if (reason) {
        fail(path, reason);
    }
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file that a chain of symbolic links finally names, so that the links themselves stay.
fs::path finalTarget(const fs::path& path, std::error_code& error) {
    fs::path target = path;
    for (int hop = 0; hop <= kLongestLinkChain; ++hop) {
        const fs::path next = platform::readSymbolicLink(target, error);
        if (error || next.empty()) {
            return target;
        }
        target = folderOf(target) / next;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return target;
}

// Refuses a target that is not a regular file or that the user could not write in place.
FileFacts checkReplaceable(const fs::path& userPath, const fs::path& target) {
    std::error_code error;
    const FileFacts facts = platform::inspectFile(target, error);
    check(userPath, error);
    switch (facts.kind) {
    case FileKind::Directory:
        fail(userPath, std::make_error_code(std::errc::is_a_directory));
    case FileKind::Other:
        fail(userPath, FileProblem::NotARegularFile);
    case FileKind::Regular:
        if (!facts.writable) {
            fail(userPath, std::make_error_code(std::errc::permission_denied));
        }
        break;
    case FileKind::Missing:
        break;
    }
    return facts;
}

// A file of the replacement's own beside the target, removed again unless it is kept.
class SideFile {
public:
    SideFile(fs::path path, OpenFile file)
        : m_path(std::move(path))
        , m_file(std::move(file)) {}
    ~SideFile() {
        if (!m_kept) {
            m_file.reset();
            platform::removeFile(m_path);
        }
    }
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;

    OpenFile& file() { return *m_file; }
    const fs::path& path() const { return m_path; }
    void keep() { m_kept = true; }

private:
    fs::path m_path;
    std::optional<OpenFile> m_file;
    bool m_kept = false;
};

// Makes a side file under a name of its kind that nothing else has taken.
SideFile createBeside(const fs::path& userPath, const fs::path& target, SideFileKind kind,
                      OpenFile::Access access) {
    const fs::path folder = folderOf(target);
    const std::size_t longestName = platform::longestNameIn(folder);
    std::random_device entropy;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path path =
            folder / sideFileName(kind, target.filename().native(), entropy(), longestName);
        std::error_code error;
        OpenFile file = OpenFile::create(path, access, error);
        if (!error) {
            return SideFile(std::move(path), std::move(file));
        }
        if (error != std::errc::file_exists) {
            fail(userPath, error);
        }
    }
    fail(userPath, std::make_error_code(std::errc::file_exists));
}

// Writes the new content to a temporary file that then takes the target's place. False, with
// nothing changed, when the temporary file cannot be made all that the target is.
bool replaceByRename(const fs::path& userPath, const fs::path& target, bool targetExists,
                     std::string_view bytes) {
    // Until it has the target's permissions, nobody else may read the new content.
    SideFile temporary =
        createBeside(userPath, target, SideFileKind::Temporary,
                     targetExists ? OpenFile::Access::Private : OpenFile::Access::Default);
    if (targetExists && !temporary.file().takeOverAttributes(target)) {
        return false;
    }
    check(userPath, temporary.file().replaceContent(bytes));
    check(userPath, temporary.file().sync());
    check(userPath, temporary.file().close());
    check(userPath, platform::renameOver(temporary.path(), target));
    temporary.keep();
    platform::syncFolder(folderOf(target));
    return true;
}

// Writes the new content into the target itself, which so keeps its names, owner and attributes.
// A whole copy of the old content stays beside it until the new content is on the disk; when
// the write fails, the old content goes back, or its copy stays where that fails too.
void rewriteInPlace(const fs::path& userPath, const fs::path& target, std::string_view bytes) {
    std::error_code error;
    OpenFile file = OpenFile::openExisting(target, error);
    check(userPath, error);
    SideFile backup =
        createBeside(userPath, target, SideFileKind::Backup, OpenFile::Access::Private);
    backup.file().takeOverAttributes(target);
    check(userPath, backup.file().replaceContentWith(file));
    check(userPath, backup.file().sync());
    error = file.replaceContent(bytes);
    if (!error) {
        error = file.sync();
    }
    if (error) {
        if (file.replaceContentWith(backup.file()) || file.sync()) {
            backup.keep();
        }
        fail(userPath, error);
    }
    check(userPath, file.close());
}

} // namespace

void replaceFileAtomically(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    const fs::path target = finalTarget(path, error);
    check(path, error);
    const FileFacts facts = checkReplaceable(path, target);
    removeStaleTemporaryFiles(target);
    // A new file under one of its names would part a file of several hard links.
    const bool targetExists = facts.kind == FileKind::Regular;
    const bool renameKeepsTheFile = !targetExists || facts.linkCount == 1;
    if (!renameKeepsTheFile || !replaceByRename(path, target, targetExists, bytes)) {
        rewriteInPlace(path, target, bytes);
    }
}

void removeStaleTemporaryFiles(const fs::path& path) {
    std::error_code error;
    const fs::path target = finalTarget(path, error);
    if (error) {
        return;
    }
    const fs::path folder = folderOf(target);
    const std::size_t longestName = platform::longestNameIn(folder);
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (isTemporaryFileName(entry->path().filename().native(), target.filename().native(),
                                longestName) &&
            entry->symlink_status(ignored).type() == fs::file_type::regular &&
            platform::writtenBeforeProgramStart(entry->path())) {
            platform::removeFile(entry->path());
        }
    }
}

} // namespace zettori
