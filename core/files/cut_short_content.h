#pragma once

#include "files/in_place_save_record.h"
#include "files/platform/atomic_replace.h"

#include <system_error>

namespace zettori {

// What the target of a cut-short in-place save holds.
enum class CutShortContent {
    // What a write cut short leaves: the new content up to some block, then the old one, or the
    // old content up to some block, then that (a put-back cut short); the old content goes back.
    Mixed,
    // The whole new content: the save had finished but for its record.
    WholeNew,
    // Anything else, which only another program can have written since.
    Changed,
};

// Reads the target and the backup of the save's old content through, block by block, and tells
// the new content's blocks by the record's digests.
CutShortContent tellCutShortContent(const platform::OpenFile& target,
                                    const platform::OpenFile& backup, const InPlaceSave& save,
                                    std::error_code& error);

} // namespace zettori
