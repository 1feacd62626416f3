#pragma once

#include "files/platform/atomic_replace.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace zettori {

// An in-place save that was cut short, as the next start found it.
struct InterruptedSave {
    std::filesystem::path target;
    // Where the old content is, when it could not be put back; empty when the target has it again.
    std::filesystem::path oldContent;
    // Why the old content could not be put back.
    std::error_code reason;

    bool operator==(const InterruptedSave&) const = default;
};

// Repairs the in-place saves whose records in dataFolder tell that they were begun and did not
// end. Only what the program wrote itself is trusted: a data folder, a record and a backup that
// this user owns and nobody else may write, a backup under a name of the program's beside the
// target or in dataFolder. Only the very file the save rewrote, found by its identity under its
// name and not through a link, gets its old content back in place, so that its names and links
// stay, and only while it holds what the cut-short save left; the copy then goes. A target that
// holds the whole new content had its save finished: it stays, and so does nothing else. Anything
// else the target holds was written since and stays, and so does the copy: the answer says where
// it is, as for a record that cannot be read whole. A save that had not yet begun to write its
// target leaves no trace and no answer. Records that a running copy of the program holds are left
// alone. Never fails.
std::vector<InterruptedSave> repairInterruptedSaves(const std::filesystem::path& dataFolder);

// Forgets the saves cut short of the file with one of the identities (before a save and after it)
// that dataFolder has records of, with their backups, once a later save of it has ended, whatever
// name it went through: the old content they kept is older than what the user saved since. A
// record of an earlier version, which knows no identity, is told by the target's path.
void forgetInterruptedSavesOf(const std::vector<platform::FileIdentity>& identities,
                              const std::filesystem::path& target,
                              const std::filesystem::path& dataFolder);

} // namespace zettori
