#include "files/interrupted_saves.h"

#include "files/in_place_save.h"
#include "files/in_place_save_record.h"
#include "files/platform/atomic_replace.h"
#include "files/platform/file_error.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace zettori {

namespace {

namespace fs = std::filesystem;
using namespace platform;

// A target that a cut-short in-place write left has a size between its old one and its new one:
// the write goes from the first byte on, and then cuts the file at the new size.
std::error_code whyNotToPutBack(const FileFacts& target, std::uint64_t oldSize,
                                std::uint64_t newSize) {
    switch (target.kind) {
    case FileKind::Missing:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case FileKind::Directory:
    case FileKind::Other:
        return FileProblem::NotARegularFile;
    case FileKind::Regular:
        break;
    }
    if (target.size < std::min(oldSize, newSize) || target.size > std::max(oldSize, newSize)) {
        return FileProblem::ChangedAfterACutShortSave;
    }
    return target.writeRefusal;
}

std::error_code putBack(const InPlaceSave& save, std::uint64_t oldSize) {
    std::error_code error;
    const FileFacts target = platform::inspectFile(save.target, error);
    if (!error) {
        error = whyNotToPutBack(target, oldSize, save.newSize);
    }
    if (error) {
        return error;
    }
    OpenFile file = OpenFile::openExisting(save.target, error);
    if (!error) {
        error = putBackOldContent(file, save.backup);
    }
    return error ? error : file.close();
}

// What became of a save whose record is found; nothing when it left no trace.
std::optional<InterruptedSave> repair(const InPlaceSave& save) {
    platform::removeFile(save.backupBeingWritten);
    std::error_code error;
    const FileFacts backup = platform::inspectFile(save.backup, error);
    // The backup has its name only while the target may be written.
    if (error || backup.kind != FileKind::Regular) {
        return std::nullopt;
    }
    if (const std::error_code reason = putBack(save, backup.size)) {
        return InterruptedSave{save.target, save.backup, reason};
    }
    removeBackup(save);
    return InterruptedSave{save.target, {}, {}};
}

// Hands every record in the folder that nobody holds to handle, which answers whether the record
// is done with and goes. A record cut short while it was written belongs to a save that had not
// begun, and goes without being handed on.
void handleUnheldRecords(const fs::path& dataFolder,
                         const std::function<bool(const InPlaceSave&)>& handle) {
    std::error_code error;
    for (fs::directory_iterator entry(dataFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isSaveRecordName(entry->path().filename().native())) {
            continue;
        }
        std::error_code ignored;
        OpenFile record = OpenFile::openUnheld(entry->path(), ignored);
        std::string bytes;
        if (ignored || record.readContent(bytes)) {
            continue;
        }
        const std::optional<InPlaceSave> save = parseRecord(bytes);
        if (!save || handle(*save)) {
            record.removeAndClose(entry->path());
        }
    }
}

} // namespace

std::vector<InterruptedSave> repairInterruptedSaves(const fs::path& dataFolder) {
    std::vector<InterruptedSave> found;
    handleUnheldRecords(dataFolder, [&found](const InPlaceSave& save) {
        if (std::optional<InterruptedSave> outcome = repair(save)) {
            found.push_back(std::move(*outcome));
        }
        return true;
    });
    return found;
}

void forgetInterruptedSavesOf(const fs::path& target, const fs::path& dataFolder) {
    handleUnheldRecords(dataFolder, [&target](const InPlaceSave& save) {
        if (save.target != target) {
            return false;
        }
        platform::removeFile(save.backupBeingWritten);
        removeBackup(save);
        return true;
    });
}

} // namespace zettori
