#include "platform/atomic_replace.h"

#include "file_error.h"
#include "platform/win32/last_error.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace zettori::platform {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const fs::path& path, std::error_code reason) {
    throw FileError(FileOperation::Write, path, reason);
}

// Refuses a target that the user could not write in place: a directory or a read-only file.
bool checkTarget(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        fail(path, std::make_error_code(std::errc::is_a_directory));
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        fail(path, {ERROR_ACCESS_DENIED, std::system_category()});
    }
    return true;
}

class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target)
        : m_target(target) {
        std::random_device entropy;
        for (int attempt = 0; attempt < 100 && !m_file.isOpen(); ++attempt) {
            m_path = target;
            m_path.replace_filename(L"." + target.filename().wstring() + L"." +
                                    std::to_wstring(entropy()) + L".tmp");
            m_file = std::make_unique<FileHandle>(CreateFileW(m_path.c_str(), GENERIC_WRITE, 0,
                                                              nullptr, CREATE_NEW,
                                                              FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!m_file->isOpen() && GetLastError() != ERROR_FILE_EXISTS) {
                fail(m_target, lastError());
            }
        }
        if (!m_file->isOpen()) {
            fail(m_target, std::make_error_code(std::errc::file_exists));
        }
    }
    ~TemporaryFile() {
        m_file.reset();
        if (!m_committed) {
            DeleteFileW(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!WriteFile(m_file->get(), bytes.data(), chunk, &written, nullptr)) {
                fail(m_target, lastError());
            }
            bytes.remove_prefix(written);
        }
    }

    // ReplaceFileW keeps the old file's attributes and access rights on the new content.
    void commit(bool targetExists) {
        if (!FlushFileBuffers(m_file->get())) {
            fail(m_target, lastError());
        }
        if (const std::error_code error = m_file->close()) {
            fail(m_target, error);
        }
        const bool moved =
            targetExists ? ReplaceFileW(m_target.c_str(), m_path.c_str(), nullptr,
                                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                         : MoveFileExW(m_path.c_str(), m_target.c_str(),
                                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        if (!moved) {
            fail(m_target, lastError());
        }
        m_committed = true;
    }

private:
    const fs::path& m_target;
    fs::path m_path;
    std::unique_ptr<FileHandle> m_file = std::make_unique<FileHandle>(INVALID_HANDLE_VALUE);
    bool m_committed = false;
};

} // namespace

void replaceFileAtomically(const fs::path& path, std::string_view bytes) {
    const bool exists = checkTarget(path);
    TemporaryFile temporary(path);
    temporary.write(bytes);
    temporary.commit(exists);
}

} // namespace zettori::platform
