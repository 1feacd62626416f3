#include "files/in_place_save.h"

#include "files/content_digest.h"
#include "files/platform/file_error.h"
#include "files/platform/user_data_folder.h"
#include "files/side_files.h"

#include <optional>
#include <random>

namespace zettori {

namespace {

namespace fs = std::filesystem;
using platform::OpenFile;

[[noreturn]] void fail(const fs::path& path, std::error_code reason) {
    throw FileError(FileOperation::Write, path, reason);
}

void check(const fs::path& path, std::error_code reason) {
    if (reason) {
        fail(path, reason);
    }
}

// Beside the target, or in the data folder where the target's folder takes no new file.
fs::path backupFolderOf(const fs::path& target, const fs::path& dataFolder) {
    const fs::path folder = folderOf(target);
    return takesNoNewFile(platform::directoryWriteError(folder)) ? dataFolder : folder;
}

// The names of an in-place save's backup, under a number whose two names nothing has taken.
InPlaceSave planInPlaceSave(const fs::path& userPath, const OpenFile& file, const fs::path& target,
                            const fs::path& backupFolder, std::string_view bytes) {
    platform::FileIdentity identity;
    check(userPath, file.identify(identity));
    const NameForNumber temporaryName =
        sideFileNames(backupFolder, target, SideFileKind::Temporary);
    const NameForNumber backupName = sideFileNames(backupFolder, target, SideFileKind::Backup);
    std::random_device entropy;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::uint32_t number = entropy();
        InPlaceSave save{target,
                         backupFolder / temporaryName(number),
                         backupFolder / backupName(number),
                         bytes.size(),
                         identity,
                         {}};
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(save.backupBeingWritten, ignored)) &&
            !fs::exists(fs::symlink_status(save.backup, ignored))) {
            save.newDigests = blockDigests(bytes);
            return save;
        }
    }
    fail(userPath, std::make_error_code(std::errc::file_exists));
}

// The record of the save, held and on the disk before anything else of the save is begun. The
// save has ended when the record goes. Its failures are the data folder's, and name it where it
// is not the target's own folder.
SideFile recordInPlaceSave(const fs::path& userPath, const InPlaceSave& save,
                           const fs::path& dataFolder) {
    const fs::path& failing = folderOf(save.target) == dataFolder ? userPath : dataFolder;
    std::error_code error;
    std::optional<SideFile> record =
        createUnderNewName(dataFolder, saveRecordName, OpenFile::Access::Private, error);
    check(failing, error);
    check(failing, record->file().replaceContent(recordBytes(save)));
    check(failing, record->file().sync());
    platform::syncFolder(dataFolder);
    return std::move(*record);
}

// Copies the old content under the backup's first name and gives it the backup's name only once
// it is on the disk, so that a backup is whole or not there at all. It is this user's alone, so
// that the repair may trust it; nobody else reads the old content from it meanwhile either.
void backUpOldContent(const fs::path& userPath, const OpenFile& target, const InPlaceSave& save) {
    std::error_code error;
    OpenFile file = OpenFile::create(save.backupBeingWritten, OpenFile::Access::Private, error);
    check(userPath, error);
    SideFile copy(save.backupBeingWritten, std::move(file));
    check(userPath, copy.file().replaceContentWith(target));
    check(userPath, copy.file().sync());
    check(userPath, copy.moveOver(save.backup));
    platform::syncFolder(save.backup.parent_path());
}

std::error_code putBackFromBackup(OpenFile& target, const fs::path& backup) {
    std::error_code error;
    const OpenFile oldContent = OpenFile::openExisting(backup, error);
    return error ? error : putBackOldContent(target, oldContent);
}

std::error_code writeWhole(OpenFile& file, std::string_view bytes) {
    std::error_code error = file.replaceContent(bytes);
    if (!error) {
        error = file.sync();
    }
    return error ? error : file.close();
}

} // namespace

void rewriteInPlace(const fs::path& userPath, const fs::path& target, std::string_view bytes,
                    const fs::path& dataFolder) {
    std::error_code error;
    OpenFile file = OpenFile::openExisting(target, error);
    check(userPath, error);
    const InPlaceSave save =
        planInPlaceSave(userPath, file, target, backupFolderOf(target, dataFolder), bytes);
    SideFile record = recordInPlaceSave(userPath, save, dataFolder);
    backUpOldContent(userPath, file, save);
    if (const std::error_code written = writeWhole(file, bytes)) {
        if (putBackFromBackup(file, save.backup)) {
            record.keep();
            fail(userPath, written);
        }
        removeBackup(save);
        fail(userPath, written);
    }
    removeBackup(save);
}

std::error_code putBackOldContent(OpenFile& target, const OpenFile& backup) {
    const std::error_code error = target.replaceContentWith(backup);
    return error ? error : target.sync();
}

void removeBackup(const InPlaceSave& save) {
    platform::removeFile(save.backup);
    platform::syncFolder(save.backup.parent_path());
}

} // namespace zettori
