#pragma once

#include "files/platform/file_error.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zettori {

// Why the program's own folder does not hold hed.dat and fot.dat.
struct ProgramFolderRefusal {
    std::filesystem::path folder;
    // The folder is an installed program's, which keeps no files beside itself.
    bool installed = false;
    // Otherwise the system's reason why the program may not make files there.
    std::error_code reason;
};

// Neither the program's folder nor the user's data folder can hold hed.dat and fot.dat: why each
// of them would not do.
class NoDocumentFolder : public std::runtime_error {
public:
    NoDocumentFolder(ProgramFolderRefusal programFolder, FileError userDataFolder);

    const ProgramFolderRefusal& programFolder() const noexcept { return m_programFolder; }
    const FileError& userDataFolder() const noexcept { return m_userDataFolder; }

private:
    ProgramFolderRefusal m_programFolder;
    FileError m_userDataFolder;
};

// Where hed.dat and fot.dat live, with the records of saves under way: beside the program when it
// may make files in its folder, the folder is not an installed program's and it is this user's
// alone, as for a program unpacked into a folder of its own; otherwise in the user's data folder,
// which is made for the user alone when missing. Throws NoDocumentFolder when the user's data
// folder can neither be made nor written, or others may write it.
std::filesystem::path chooseDocumentFolder(const std::filesystem::path& programDirectory,
                                           const std::filesystem::path& userDataFolder);

// chooseDocumentFolder for this program and this user.
std::filesystem::path documentFolder();

} // namespace zettori
