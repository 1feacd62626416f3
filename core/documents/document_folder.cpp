#include "documents/document_folder.h"

#include "files/platform/program_directory.h"
#include "files/platform/user_data_folder.h"

#include <string>

namespace zettori {

namespace {

ProgramFolderRefusal refusalOf(const std::filesystem::path& programDirectory) {
    if (platform::isInstalledLocation(programDirectory)) {
        return {programDirectory, true, {}};
    }
    return {programDirectory, false, platform::directoryWriteError(programDirectory)};
}

std::string describe(const ProgramFolderRefusal& programFolder, const FileError& userDataFolder) {
    const std::string why = programFolder.installed ? std::string("an installed program's folder")
                                                    : programFolder.reason.message();
    return "no folder for the program's files: \"" + pathForMessage(programFolder.folder) +
           "\": " + why + "; " + userDataFolder.what();
}

} // namespace

NoDocumentFolder::NoDocumentFolder(ProgramFolderRefusal programFolder, FileError userDataFolder)
    : std::runtime_error(describe(programFolder, userDataFolder))
    , m_programFolder(std::move(programFolder))
    , m_userDataFolder(std::move(userDataFolder)) {}

std::filesystem::path chooseDocumentFolder(const std::filesystem::path& programDirectory,
                                           const std::filesystem::path& userDataFolder) {
    ProgramFolderRefusal programFolder = refusalOf(programDirectory);
    if (!programFolder.installed && !programFolder.reason) {
        return programDirectory;
    }
    std::error_code error;
    std::filesystem::create_directories(userDataFolder, error);
    if (error) {
        throw NoDocumentFolder(std::move(programFolder),
                               FileError(FileOperation::Create, userDataFolder, error));
    }
    if (const std::error_code refused = platform::directoryWriteError(userDataFolder)) {
        throw NoDocumentFolder(std::move(programFolder),
                               FileError(FileOperation::Write, userDataFolder, refused));
    }
    return userDataFolder;
}

std::filesystem::path documentFolder() {
    return chooseDocumentFolder(platform::ProgramDirectory(), platform::userDataFolder());
}

} // namespace zettori
