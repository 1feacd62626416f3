#pragma once

#include <filesystem>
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

} // namespace zettori
