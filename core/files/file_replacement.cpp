#include "files/file_replacement.h"

#include "files/in_place_save_record.h"
#include "files/in_place_save_steps.h"
#include "files/interrupted_saves.h"
#include "files/platform/atomic_replace.h"
#include "files/platform/file_error.h"
#include "files/platform/user_data_folder.h"
#include "files/temporary_names.h"

#include <functional>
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
        check(userPath, facts.writeRefusal);
        break;
    case FileKind::Missing:
        break;
    }
    return facts;
}

// The refusals of a folder that lets the user write its files but make none.
bool takesNoNewFile(std::error_code error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

// A file of the replacement's own, removed again unless it is kept or has been given the name
// of a file the replacement leaves.
class SideFile {
public:
    SideFile(fs::path path, OpenFile file)
        : m_path(std::move(path))
        , m_file(std::move(file)) {}
    SideFile(SideFile&& other) noexcept
        : m_path(std::move(other.m_path))
        , m_file(std::move(other.m_file))
        , m_kept(std::exchange(other.m_kept, true)) {}
    ~SideFile() {
        if (!m_kept) {
            m_file.removeAndClose(m_path);
        }
    }
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;
    SideFile& operator=(SideFile&&) = delete;

    OpenFile& file() { return m_file; }
    void keep() { m_kept = true; }

    // Gives the complete file the name to, in one step.
    std::error_code moveOver(const fs::path& to) {
        const std::error_code error = m_file.moveOver(m_path, to);
        m_kept = !error;
        return error;
    }

private:
    fs::path m_path;
    OpenFile m_file;
    bool m_kept = false;
};

// Makes a side file in folder under a name that nameFor gives for some number and that nothing
// has taken.
std::optional<SideFile> createUnderNewName(const fs::path& folder,
                                           const std::function<NativeName(std::uint32_t)>& nameFor,
                                           OpenFile::Access access, std::error_code& error) {
    std::random_device entropy;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path path = folder / nameFor(entropy());
        OpenFile file = OpenFile::create(path, access, error);
        if (!error) {
            return SideFile(std::move(path), std::move(file));
        }
        if (error != std::errc::file_exists) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The name of a side file of the target in folder, for a number.
std::function<NativeName(std::uint32_t)> sideFileNames(const fs::path& folder,
                                                       const fs::path& target, SideFileKind kind) {
    return [kind, name = target.filename().native(), longestName = platform::longestNameIn(folder)](
               std::uint32_t number) { return sideFileName(kind, name, number, longestName); };
}

// Writes the new content to a temporary file that then takes the target's place. False, with
// nothing changed, when the temporary file cannot be made all that the target is, or not at all
// in a folder that takes no new file of this user.
bool replaceByRename(const fs::path& userPath, const fs::path& target, bool targetExists,
                     std::string_view bytes) {
    const fs::path folder = folderOf(target);
    std::error_code error;
    // Until it has the target's permissions, nobody else may read the new content.
    std::optional<SideFile> temporary = createUnderNewName(
        folder, sideFileNames(folder, target, SideFileKind::Temporary),
        targetExists ? OpenFile::Access::Private : OpenFile::Access::Default, error);
    if (!temporary && targetExists && takesNoNewFile(error)) {
        return false;
    }
    check(userPath, error);
    if (targetExists && !temporary->file().takeOverAttributes(target)) {
        return false;
    }
    check(userPath, temporary->file().replaceContent(bytes));
    check(userPath, temporary->file().sync());
    check(userPath, temporary->moveOver(target));
    platform::syncFolder(folder);
    return true;
}

// Beside the target, or in the data folder where the target's folder takes no new file.
fs::path backupFolderOf(const fs::path& target, const fs::path& dataFolder) {
    const fs::path folder = folderOf(target);
    return takesNoNewFile(platform::directoryWriteError(folder)) ? dataFolder : folder;
}

// The names of an in-place save's backup, under a number whose two names nothing has taken.
InPlaceSave planInPlaceSave(const fs::path& userPath, const fs::path& target,
                            const fs::path& backupFolder, std::uint64_t newSize) {
    const auto temporaryName = sideFileNames(backupFolder, target, SideFileKind::Temporary);
    const auto backupName = sideFileNames(backupFolder, target, SideFileKind::Backup);
    std::random_device entropy;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::uint32_t number = entropy();
        InPlaceSave save{target, backupFolder / temporaryName(number),
                         backupFolder / backupName(number), newSize};
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(save.backupBeingWritten, ignored)) &&
            !fs::exists(fs::symlink_status(save.backup, ignored))) {
            return save;
        }
    }
    fail(userPath, std::make_error_code(std::errc::file_exists));
}

// The record of the save, held and on the disk before anything else of the save is begun. The
// save has ended when the record goes.
SideFile recordInPlaceSave(const fs::path& userPath, const InPlaceSave& save,
                           const fs::path& dataFolder) {
    std::error_code error;
    std::optional<SideFile> record =
        createUnderNewName(dataFolder, saveRecordName, OpenFile::Access::Private, error);
    check(userPath, error);
    check(userPath, record->file().replaceContent(recordBytes(save)));
    check(userPath, record->file().sync());
    platform::syncFolder(dataFolder);
    return std::move(*record);
}

// Copies the old content under the backup's first name and gives it the backup's name only once
// it is on the disk, so that a backup is whole or not there at all.
void backUpOldContent(const fs::path& userPath, const OpenFile& target, const InPlaceSave& save) {
    std::error_code error;
    OpenFile file = OpenFile::create(save.backupBeingWritten, OpenFile::Access::Private, error);
    check(userPath, error);
    SideFile copy(save.backupBeingWritten, std::move(file));
    copy.file().takeOverAttributes(save.target);
    check(userPath, copy.file().replaceContentWith(target));
    check(userPath, copy.file().sync());
    check(userPath, copy.moveOver(save.backup));
    platform::syncFolder(save.backup.parent_path());
}

// Writes the new content into the target itself, which so keeps its names, owner and attributes.
// When the write fails, the old content goes back; where that fails too, the backup and the
// record stay for the next start.
void rewriteInPlace(const fs::path& userPath, const fs::path& target, std::string_view bytes,
                    const fs::path& dataFolder) {
    std::error_code error;
    OpenFile file = OpenFile::openExisting(target, error);
    check(userPath, error);
    const InPlaceSave save =
        planInPlaceSave(userPath, target, backupFolderOf(target, dataFolder), bytes.size());
    SideFile record = recordInPlaceSave(userPath, save, dataFolder);
    backUpOldContent(userPath, file, save);
    error = file.replaceContent(bytes);
    if (!error) {
        error = file.sync();
    }
    if (!error) {
        error = file.close();
    }
    if (error) {
        if (putBackOldContent(file, save.backup)) {
            record.keep();
            fail(userPath, error);
        }
        removeBackup(save);
        fail(userPath, error);
    }
    removeBackup(save);
}

} // namespace

void replaceFileAtomically(const fs::path& path, std::string_view bytes,
                           const fs::path& dataFolder) {
    std::error_code error;
    const fs::path target = finalTarget(path, error);
    check(path, error);
    const FileFacts facts = checkReplaceable(path, target);
    removeStaleTemporaryFiles(target);
    // A new file under one of its names would part a file of several hard links.
    const bool targetExists = facts.kind == FileKind::Regular;
    const bool renameKeepsTheFile = !targetExists || facts.linkCount == 1;
    if (!renameKeepsTheFile || !replaceByRename(path, target, targetExists, bytes)) {
        rewriteInPlace(path, target, bytes, dataFolder);
    }
    forgetInterruptedSavesOf(target, dataFolder);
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
        if (!isTemporaryFileName(entry->path().filename().native(), target.filename().native(),
                                 longestName) ||
            entry->symlink_status(ignored).type() != fs::file_type::regular ||
            !platform::writtenBeforeProgramStart(entry->path())) {
            continue;
        }
        OpenFile stale = OpenFile::openUnheld(entry->path(), ignored);
        if (!ignored) {
            stale.removeAndClose(entry->path());
        }
    }
}

} // namespace zettori
