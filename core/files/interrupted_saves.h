#pragma once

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
// end: each target whose old content had already been copied gets it back in place, so that its
// names and links stay, and the copy goes. Where the old content cannot be put back, its copy
// stays and the answer says where. A save that had not yet begun to write its target, or had
// finished, leaves no trace and no answer. Records that a running copy of the program holds are
// left alone. Never fails.
std::vector<InterruptedSave> repairInterruptedSaves(const std::filesystem::path& dataFolder);

// Forgets the saves of target cut short that dataFolder has records of, with their backups, once
// a later save of it has ended: the old content they kept is older than what the user saved since.
void forgetInterruptedSavesOf(const std::filesystem::path& target,
                              const std::filesystem::path& dataFolder);

} // namespace zettori
