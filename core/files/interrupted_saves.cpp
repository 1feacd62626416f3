#include "files/interrupted_saves.h"

#include "files/cut_short_content.h"
#include "files/in_place_save.h"
#include "files/in_place_save_record.h"
#include "files/platform/file_error.h"
#include "files/platform/user_data_folder.h"
#include "files/side_files.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace zettori {

namespace {

namespace fs = std::filesystem;
using namespace platform;

// A record as far as it could be read: whole, or only the names of a spoilt one.
struct FoundRecord {
    InPlaceSave save;
    bool whole = false;
};

// The backup's names are those the program gives a save of the target, beside it or in the data
// folder; nothing else is ever read or removed for a record.
bool namesAreTheProgramsOwn(const InPlaceSave& save, const fs::path& dataFolder) {
    const fs::path folder = save.backup.parent_path();
    if (!save.target.has_filename() || save.backupBeingWritten.parent_path() != folder ||
        (folder != folderOf(save.target) && folder != dataFolder)) {
        return false;
    }
    const NativeName name = save.target.filename().native();
    const std::size_t longestName = longestNameIn(folder);
    return isSideFileName(SideFileKind::Backup, save.backup.filename().native(), name,
                          longestName) &&
           isSideFileName(SideFileKind::Temporary, save.backupBeingWritten.filename().native(),
                          name, longestName);
}

// Opens a file the program made to read it back: a regular file under its name, not through a
// link, that this user owns and nobody else may write.
OpenFile openOwnFile(const fs::path& path, std::error_code& error) {
    OpenFile file = OpenFile::openExisting(path, error);
    FileOwnership ownership;
    if (!error && !(error = file.ownership(ownership)) && !ownership.isUsersOwn()) {
        error = FileProblem::OpenToOtherUsers;
    }
    return file;
}

// Removes a side file of a save that this user owns, when nobody holds it.
void removeOwnSideFile(const fs::path& path) {
    std::error_code error;
    OpenFile file = OpenFile::openUnheld(path, error);
    FileOwnership ownership;
    if (!error && !file.ownership(ownership) && ownership.ownedByUser) {
        file.removeAndClose(path);
        syncFolder(path.parent_path());
    }
}

// The very file the save rewrote, under its name, still what a cut-short save leaves.
OpenFile openTheSameTarget(const InPlaceSave& save, std::error_code& error) {
    OpenFile file = OpenFile::openExisting(save.target, error);
    FileIdentity identity;
    if (error == std::errc::too_many_symbolic_link_levels ||
        (!error && !(error = file.identify(identity)) && identity != *save.identity)) {
        error = FileProblem::ChangedAfterACutShortSave;
    }
    return file;
}

std::error_code whyNotToOpen(const InPlaceSave& save) {
    std::error_code error;
    const FileFacts target = inspectFile(save.target, error);
    if (error) {
        return error;
    }
    switch (target.kind) {
    case FileKind::Missing:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case FileKind::Directory:
    case FileKind::Other:
        return FileProblem::ChangedAfterACutShortSave;
    case FileKind::Regular:
        break;
    }
    return target.writeRefusal;
}

InterruptedSave keptBackup(const InPlaceSave& save, std::error_code reason) {
    return {save.target, save.backup, reason};
}

// The backup goes once it is closed: Windows removes no file that is open.
void removeBackup(const InPlaceSave& save, OpenFile& backup) {
    backup.close();
    removeBackup(save);
}

// What became of a whole record's save whose backup is open; nothing when the save had finished.
std::optional<InterruptedSave> repairWith(const InPlaceSave& save, OpenFile& backup) {
    std::error_code error = whyNotToOpen(save);
    if (error) {
        return keptBackup(save, error);
    }
    OpenFile target = openTheSameTarget(save, error);
    const CutShortContent content =
        error ? CutShortContent::Changed : tellCutShortContent(target, backup, save, error);
    if (error) {
        return keptBackup(save, error);
    }
    if (content == CutShortContent::WholeNew) {
        removeBackup(save, backup);
        return std::nullopt;
    }
    if (content == CutShortContent::Changed) {
        return keptBackup(save, FileProblem::ChangedAfterACutShortSave);
    }
    if ((error = putBackOldContent(target, backup)) || (error = target.close())) {
        return keptBackup(save, error);
    }
    removeBackup(save, backup);
    return InterruptedSave{save.target, {}, {}};
}

// What became of a save whose record is found; nothing when it left nothing to tell. Without a
// whole record of this version, the target cannot be told unchanged and keeps what it has.
std::optional<InterruptedSave> repair(const FoundRecord& record) {
    const InPlaceSave& save = record.save;
    removeOwnSideFile(save.backupBeingWritten);
    std::error_code error;
    OpenFile backup = openOwnFile(save.backup, error);
    // The backup has its name only while the target may be written.
    if (error == std::errc::no_such_file_or_directory) {
        return std::nullopt;
    }
    if (!error && (!record.whole || !save.identity)) {
        error = FileProblem::UncheckableCutShortSave;
    }
    if (error) {
        return keptBackup(save, error);
    }
    return repairWith(save, backup);
}

std::optional<FoundRecord> readRecord(std::string_view bytes, const fs::path& dataFolder) {
    std::optional<FoundRecord> found;
    if (std::optional<InPlaceSave> save = parseRecord(bytes)) {
        found = FoundRecord{std::move(*save), true};
    } else if (std::optional<InPlaceSave> names = namesOfSpoiltRecord(bytes)) {
        found = FoundRecord{std::move(*names), false};
    }
    if (found && !namesAreTheProgramsOwn(found->save, dataFolder)) {
        found.reset();
    }
    return found;
}

// Hands every record in the folder that nobody holds to handle, which answers whether the record
// is done with and goes. A record that names nothing of the program's, as one cut short while it
// was written before its save had begun, goes without being handed on. Nothing is read from a
// folder, or a record, that others may write.
void handleUnheldRecords(const fs::path& dataFolder,
                         const std::function<bool(const FoundRecord&)>& handle) {
    std::error_code error;
    if (!folderOwnership(dataFolder, error).isUsersOwn() || error) {
        return;
    }
    for (fs::directory_iterator entry(dataFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isSaveRecordName(entry->path().filename().native())) {
            continue;
        }
        std::error_code ignored;
        OpenFile record = OpenFile::openUnheld(entry->path(), ignored);
        FileOwnership ownership;
        std::string bytes;
        if (ignored || record.ownership(ownership) || !ownership.isUsersOwn() ||
            record.readContent(bytes)) {
            continue;
        }
        const std::optional<FoundRecord> found = readRecord(bytes, dataFolder);
        if (!found || handle(*found)) {
            record.removeAndClose(entry->path());
        }
    }
}

} // namespace

std::vector<InterruptedSave> repairInterruptedSaves(const fs::path& dataFolder) {
    std::vector<InterruptedSave> found;
    handleUnheldRecords(dataFolder, [&found](const FoundRecord& record) {
        if (std::optional<InterruptedSave> outcome = repair(record)) {
            found.push_back(std::move(*outcome));
        }
        return true;
    });
    return found;
}

void forgetInterruptedSavesOf(const std::vector<FileIdentity>& identities, const fs::path& target,
                              const fs::path& dataFolder) {
    handleUnheldRecords(dataFolder, [&](const FoundRecord& record) {
        const InPlaceSave& save = record.save;
        const bool same = save.identity ? std::find(identities.begin(), identities.end(),
                                                    *save.identity) != identities.end()
                                        : record.whole && save.target == target;
        if (!same) {
            return false;
        }
        removeOwnSideFile(save.backupBeingWritten);
        removeOwnSideFile(save.backup);
        return true;
    });
}

} // namespace zettori
