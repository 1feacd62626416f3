#pragma once

#include "files/in_place_save_record.h"
#include "files/platform/atomic_replace.h"

#include <filesystem>
#include <system_error>

namespace zettori {

// The steps that an in-place save and the repair of one cut short take alike.

// Puts the whole old content from the backup back into the open target and onto the disk.
std::error_code putBackOldContent(platform::OpenFile& target, const std::filesystem::path& backup);

// The backup of a save that has ended or was repaired goes, before its record does.
void removeBackup(const InPlaceSave& save);

} // namespace zettori
