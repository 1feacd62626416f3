#pragma once

#include <filesystem>

namespace zettori {

// Where hed.dat and fot.dat live: beside the program when its directory is writable, as a
// program unpacked into a folder of its own has it; otherwise, as for a program installed where
// users cannot write, in the user's data folder, which is made when missing.
std::filesystem::path chooseDocumentFolder(const std::filesystem::path& programDirectory,
                                           const std::filesystem::path& userDataFolder);

// chooseDocumentFolder for this program and this user.
std::filesystem::path documentFolder();

} // namespace zettori
