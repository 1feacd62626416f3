/*
 * Probes the program's directory first and touches the user's folder only when that probe fails; a
 * failure to make it is thrown as FileError.
 */
#include "document_folder.h"

#include "file_error.h"
#include "platform/program_directory.h"
#include "platform/user_data_folder.h"

namespace zettori {

std::filesystem::path chooseDocumentFolder(const std::filesystem::path& programDirectory,
                                           const std::filesystem::path& userDataFolder) {
    if (platform::isWritableDirectory(programDirectory)) {
        return programDirectory;
    }
    std::error_code error;
    // A folder that already exists leaves error clear, so repeated starts pass here.
    std::filesystem::create_directories(userDataFolder, error);
    if (error) {
        throw FileError(FileOperation::Create, userDataFolder, error);
    }
    return userDataFolder;
}

std::filesystem::path documentFolder() {
    return chooseDocumentFolder(platform::ProgramDirectory(), platform::userDataFolder());
}

} // namespace zettori
