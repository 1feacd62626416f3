#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace zettori {

// What the program was doing with a file when the system refused.
enum class FileOperation {
    Read,
    Create,
    Write,
};

// A file operation that failed: which one, on which path, and the system's reason.
class FileError : public std::system_error {
public:
    FileError(FileOperation operation, std::filesystem::path path, std::error_code reason);

    FileOperation operation() const noexcept { return m_operation; }
    const std::filesystem::path& path() const noexcept { return m_path; }

private:
    FileOperation m_operation;
    std::filesystem::path m_path;
};

// The path in UTF-8 for an exception's text, for any name the file system holds.
std::string pathForMessage(const std::filesystem::path& path);

// Reasons of the program's own, for files the system would happily open but the program refuses.
enum class FileProblem {
    // A device, a FIFO or a socket: reading it may never end and replacing it would destroy it.
    NotARegularFile = 1,
    // The file of a save cut short has a size that neither its old nor its new content explains,
    // so putting the old content back could destroy what another program wrote since.
    ChangedAfterACutShortSave,
    // A folder or a file of the program's own that another user may write: nothing in it is
    // trusted, as ssh trusts no such file.
    OpenToOtherUsers,
    // The record of a save cut short could not be read whole, or is of an earlier version that
    // kept too little to tell whether the file was changed since.
    UncheckableCutShortSave,
};

const std::error_category& fileProblemCategory() noexcept;

std::error_code make_error_code(FileProblem problem) noexcept;

// The reason as the user reads it: the system's own words in the user's language where the
// system has them, and Japanese for the program's own reasons and for a file that another
// program holds open.
std::u16string reasonText(const std::error_code& reason);

} // namespace zettori

template <> struct std::is_error_code_enum<zettori::FileProblem> : std::true_type {};
