#include "files/file_replacement.h"

#include "files/in_place_save.h"
#include "files/interrupted_saves.h"
#include "files/platform/atomic_replace.h"
#include "files/platform/file_error.h"
#include "files/side_files.h"
#include "files/temporary_names.h"

#include <optional>
#include <vector>

namespace zettori {

namespace {

namespace fs = std::filesystem;
using platform::FileFacts;
using platform::FileKind;
using platform::OpenFile;

// Linux follows no more links than this in one path either.
constexpr int kLongestLinkChain = 40;

[[noreturn]] void fail(const fs::path& path, std::error_code reason) {
    throw FileError(FileOperation::Write, path, reason);
}

void check(const fs::path& path, std::error_code reason) {
    if (reason) {
        fail(path, reason);
    }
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
    // The file saved, as it was before and as it is now, under whichever name its records give.
    std::vector<platform::FileIdentity> identities{platform::inspectFile(target, error).identity};
    if (targetExists) {
        identities.push_back(facts.identity);
    }
    forgetInterruptedSavesOf(identities, target, dataFolder);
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
        platform::FileOwnership ownership;
        if (!ignored && !stale.ownership(ownership) && ownership.ownedByUser) {
            stale.removeAndClose(entry->path());
        }
    }
}

} // namespace zettori
