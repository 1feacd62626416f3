#include "platform/atomic_replace.h"

#include "file_error.h"
#include "platform/win32/last_error.h"

#include <algorithm>
#include <random>
#include <string>

namespace zettori::platform {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const fs::path& path, std::error_code reason) {
    throw FileError(FileOperation::Write, path, reason);
}

// The target's attributes, after refusing a target that the user could not write in place: a
// directory or a read-only file. INVALID_FILE_ATTRIBUTES when there is no target yet.
DWORD checkTarget(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return attributes;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        fail(path, std::make_error_code(std::errc::is_a_directory));
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        fail(path, {ERROR_ACCESS_DENIED, std::system_category()});
    }
    return attributes;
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
            m_file = FileHandle(CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!m_file.isOpen() && GetLastError() != ERROR_FILE_EXISTS) {
                fail(m_target, lastError());
            }
        }
        if (!m_file.isOpen()) {
            fail(m_target, std::make_error_code(std::errc::file_exists));
        }
    }
    ~TemporaryFile() {
        m_file = FileHandle(INVALID_HANDLE_VALUE);
        if (!m_committed) {
            SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!WriteFile(m_file.get(), bytes.data(), chunk, &written, nullptr)) {
                fail(m_target, lastError());
            }
            bytes.remove_prefix(written);
        }
    }

    // The new file takes over the old one's attributes (hidden, archive and the like) and then
    // its place, in one rename that goes to the disk before it returns.
    void commit(DWORD oldAttributes) {
        if (!FlushFileBuffers(m_file.get())) {
            fail(m_target, lastError());
        }
        if (const std::error_code error = m_file.close()) {
            fail(m_target, error);
        }
        if (oldAttributes != INVALID_FILE_ATTRIBUTES &&
            !SetFileAttributesW(m_path.c_str(), oldAttributes)) {
            fail(m_target, lastError());
        }
        if (!MoveFileExW(m_path.c_str(), m_target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            fail(m_target, lastError());
        }
        m_committed = true;
    }

private:
    const fs::path& m_target;
    fs::path m_path;
    FileHandle m_file{INVALID_HANDLE_VALUE};
    bool m_committed = false;
};

} // namespace

void replaceFileAtomically(const fs::path& path, std::string_view bytes) {
    const DWORD oldAttributes = checkTarget(path);
    TemporaryFile temporary(path);
    temporary.write(bytes);
    temporary.commit(oldAttributes);
}

} // namespace zettori::platform
