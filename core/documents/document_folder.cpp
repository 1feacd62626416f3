/*
 * Puts both candidate folders through the same two checks, first that files can be written there,
 * then that the folder is this user's alone. The program's folder is tried first, and its refusal
 * is kept while the user's folder is tried, so that one exception can carry both reasons.
 */
#include "documents/document_folder.h"

#include "files/platform/file_error.h"
#include "files/platform/program_directory.h"
#include "files/platform/user_data_folder.h"

#include <string>

namespace zettori {

namespace {

// The program keeps its records of saves beside its files, and trusts them only in a folder of
// this user's alone.
std::error_code trustRefusalOf(const std::filesystem::path& folder) {
    std::error_code error;
    const platform::FileOwnership ownership = platform::folderOwnership(folder, error);
    // A failed ownership query keeps its own error, so a folder whose ownership cannot be read is
    // refused as well.
    if (!error && !ownership.isUsersOwn()) {
        error = FileProblem::OpenToOtherUsers;
    }
    return error;
}

// An accepted folder comes back in the same struct, with installed false and an empty reason, so a
// caller must test both.
ProgramFolderRefusal refusalOf(const std::filesystem::path& programDirectory) {
    if (platform::isInstalledLocation(programDirectory)) {
        return {programDirectory, true, {}};
    }
    std::error_code reason = platform::directoryWriteError(programDirectory);
    if (!reason) {
        reason = trustRefusalOf(programDirectory);
    }
    return {programDirectory, false, reason};
}

std::string describe(const ProgramFolderRefusal& programFolder, const FileError& userDataFolder) {
    // An installed folder carries an empty reason, whose message would not explain the refusal, so
    // fixed words take its place.
    const std::string why = programFolder.installed ? std::string("an installed program's folder")
                                                    : programFolder.reason.message();
    return "no folder for the program's files: \"" + pathForMessage(programFolder.folder) +
           "\": " + why + "; " + userDataFolder.what();
}

} // namespace

// The base class is initialised before the members, so describe reads both parameters before they
// are moved from.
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
    if (const std::error_code error = platform::createUsersOwnFolder(userDataFolder)) {
        throw NoDocumentFolder(std::move(programFolder),
                               FileError(FileOperation::Create, userDataFolder, error));
    }
    std::error_code refused = platform::directoryWriteError(userDataFolder);
    // Ownership is looked at only once writing is known to work, so the first check that fails is
    // the one reported.
    if (!refused) {
        refused = trustRefusalOf(userDataFolder);
    }
    if (refused) {
        throw NoDocumentFolder(std::move(programFolder),
                               FileError(FileOperation::Write, userDataFolder, refused));
    }
    return userDataFolder;
}

std::filesystem::path documentFolder() {
    return chooseDocumentFolder(platform::ProgramDirectory(), platform::userDataFolder());
}

} // namespace zettori
