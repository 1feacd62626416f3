/*
 * Restores a target's old content from its backup, and removes a backup, syncing the folder after
 * the removal.
 */
#include "files/in_place_save_steps.h"

namespace zettori {

std::error_code putBackOldContent(platform::OpenFile& target, const std::filesystem::path& backup) {
    std::error_code error;
    const platform::OpenFile oldContent = platform::OpenFile::openExisting(backup, error);
    if (!error) {
        error = target.replaceContentWith(oldContent);
    }
    // Syncs only after a full copy; when the backup cannot be opened, the target stays untouched.
    return error ? error : target.sync();
}

void removeBackup(const InPlaceSave& save) {
    platform::removeFile(save.backup);
    platform::syncFolder(save.backup.parent_path());
}

} // namespace zettori
