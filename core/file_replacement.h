#pragma once

#include <filesystem>
#include <string_view>

namespace zettori {

// Puts bytes under path so that the file holds either its old content or all of the new one,
// never a part. A symbolic link stays and the file it leads to is replaced, also a missing one;
// a chain of links that never ends is refused. Only a regular file is replaced: a directory, a
// device or a FIFO is refused and left as it is, as is a file the user may not write.
//
// The new content goes to a temporary file beside the target, which takes over the target's
// owner, group, permissions, ACLs and extended attributes before its first byte and then the
// target's place. Where that would not keep the file what it was (a file of several hard links,
// or an owner or attributes that the user cannot give a new file), the target is rewritten in
// place instead, with a whole copy of its old content beside it until the new content is on the
// disk. On Windows the temporary file takes over the file attributes only, so the new file has
// the saving user as owner and its folder's permissions. Throws FileError; no file of its own is
// left behind.
void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files that earlier runs of this program left beside the file path
// leads to, when a save was cut short: only names of this program's pattern, and only files
// written before this run began. Never fails; what cannot be removed stays.
void removeStaleTemporaryFiles(const std::filesystem::path& path);

} // namespace zettori
