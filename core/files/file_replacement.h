#pragma once

#include <filesystem>
#include <string_view>

namespace zettori {

// Puts bytes under path so that the file holds either its old content or all of the new one,
// never a part, also when the program is cut short. A symbolic link stays and the file it leads
// to is replaced, also a missing one; a chain of links that never ends is refused. Only a regular
// file is replaced: a directory, a device or a FIFO is refused and left as it is, as is a file the
// user may not write, with the system's reason (a read-only file system, say).
//
// The new content goes to a temporary file beside the target, which takes over the target's
// owner, group, permissions, ACLs and extended attributes before its first byte and then the
// target's place. Where that would not keep the file what it was (a file of several hard links,
// or an owner or attributes that the user cannot give a new file), or where the target's folder
// takes no new file of this user, the target is rewritten in place instead. Then a whole copy of
// its old content, beside it or in dataFolder where its folder takes none, stays until the new
// content is on the disk, and a record in dataFolder names both from before the copy is begun
// until the save has ended; repairInterruptedSaves puts the old content back where a save was cut
// short. On Windows the temporary file takes over the file attributes only, so the new file has
// the saving user as owner and its folder's permissions. Throws FileError; no file of its own is
// left behind, but for the copy and the record of a save whose old content could not be put back.
void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const std::filesystem::path& dataFolder);

// Removes the temporary files that earlier runs of this program left beside the file path
// leads to, when a save was cut short: only regular files of this user under names of this
// program's pattern, only files written before this run began, and none that a running copy of
// the program still holds. Never fails;
// what cannot be removed stays.
void removeStaleTemporaryFiles(const std::filesystem::path& path);

} // namespace zettori
