#pragma once

#include "files/platform/atomic_replace.h"
#include "files/temporary_names.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zettori {

// What the record of an in-place save names. The record stands in the program's data folder from
// before the backup is begun until the save has ended, so that the next start can repair a save
// that was cut short.
struct InPlaceSave {
    std::filesystem::path target;             // the file rewritten in place, links followed
    std::filesystem::path backupBeingWritten; // the old content while it is copied: never whole
    std::filesystem::path backup;             // the whole old content, once it is on the disk
    std::uint64_t newSize = 0;                // the size of the new content
    // The target's identity when the save began, by which the repair knows it under any name;
    // nothing in a record of an earlier version of the program, which did not keep it.
    std::optional<platform::FileIdentity> identity;
    std::vector<std::uint64_t> newDigests; // blockDigests of the new content

    bool operator==(const InPlaceSave&) const = default;
};

// ".unfinished-save.1234567": the record's name in the data folder.
NativeName saveRecordName(std::uint32_t number);
// True for every name that saveRecordName gives, and for no other name.
bool isSaveRecordName(const NativeName& name);

// The record's bytes: every name as the system spells it, whatever bytes it holds.
std::string recordBytes(const InPlaceSave& save);
// The save a record names, also one of an earlier version, without identity and digests;
// nothing for a record that was cut short while it was written.
std::optional<InPlaceSave> parseRecord(std::string_view bytes);
// The target and the backup's names that a record cut short or spoilt still holds whole;
// nothing when it holds not all of them.
std::optional<InPlaceSave> namesOfSpoiltRecord(std::string_view bytes);

} // namespace zettori
