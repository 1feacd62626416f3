#pragma once

#include "files/in_place_save_record.h"
#include "files/platform/atomic_replace.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace zettori {

// Writes bytes into the target itself, which so keeps its names, owner and attributes. A record
// in dataFolder names the save from before its backup is begun until it has ended, and a whole
// copy of the old content, beside the target or in dataFolder where the target's folder takes no
// new file, stays until the new content is on the disk; both are this user's alone. The record
// names the target by its identity too and keeps digests of the new content, so that the repair
// tells the very file and what the save left in it. When the write fails, the old content
// goes back; where that fails too, the backup and the record stay for the next start. Throws
// FileError naming userPath.
void rewriteInPlace(const std::filesystem::path& userPath, const std::filesystem::path& target,
                    std::string_view bytes, const std::filesystem::path& dataFolder);

// The steps that an in-place save and the repair of one cut short take alike.

// Puts the whole old content from the open backup back into the open target and onto the disk.
std::error_code putBackOldContent(platform::OpenFile& target, const platform::OpenFile& backup);

// The backup of a save that has ended or was repaired goes, before its record does.
void removeBackup(const InPlaceSave& save);

} // namespace zettori
