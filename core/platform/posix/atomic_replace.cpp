#include "platform/atomic_replace.h"

#include "file_error.h"
#include "platform/posix/file_descriptor.h"

#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>

namespace zettori::platform {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const fs::path& path, std::error_code reason) {
    throw FileError(FileOperation::Write, path, reason);
}

// The file that a chain of symbolic links finally names, so that the links themselves stay.
fs::path followLinks(fs::path path) {
    std::error_code error;
    for (int hop = 0; hop < 40 && fs::is_symlink(path, error); ++hop) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::optional<struct stat> statusOf(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status;
}

// Refuses a target that the user could not write in place: a directory, or a file without write
// permission. Root passes the permission test of access(), so the write bits are looked at too.
void checkWritable(const fs::path& userPath, const fs::path& target, const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        fail(userPath, std::make_error_code(std::errc::is_a_directory));
    }
    if ((status.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
        fail(userPath, std::make_error_code(std::errc::permission_denied));
    }
}

// A hidden name beside the target's: ".fot.dat.1234567.tmp".
std::string temporaryName(const fs::path& target, unsigned number) {
    std::string name(1, '.');
    name += target.filename().string();
    name += '.';
    name += std::to_string(number);
    name += ".tmp";
    return name;
}

class TemporaryFile {
public:
    TemporaryFile(const fs::path& userPath, const fs::path& target)
        : m_userPath(userPath) {
        std::random_device entropy;
        for (int attempt = 0; attempt < 100 && !m_file.isOpen(); ++attempt) {
            m_path = target;
            m_path.replace_filename(temporaryName(target, entropy()));
            m_file = FileDescriptor(
                ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!m_file.isOpen() && errno != EEXIST) {
                fail(m_userPath, FileDescriptor::lastError());
            }
        }
        if (!m_file.isOpen()) {
            fail(m_userPath, std::make_error_code(std::errc::file_exists));
        }
    }
    ~TemporaryFile() {
        if (!m_committed) {
            ::unlink(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_file.get(), bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) {
                fail(m_userPath, FileDescriptor::lastError());
            }
            bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
        }
    }

    // The replacement keeps the old file's permissions and, where allowed, its owner.
    void takeOverPermissions(const struct stat& old) {
        if (::fchmod(m_file.get(), old.st_mode & 07777) != 0) {
            fail(m_userPath, FileDescriptor::lastError());
        }
        [[maybe_unused]] const int ignored = ::fchown(m_file.get(), old.st_uid, old.st_gid);
    }

    void commitAs(const fs::path& target) {
        if (::fsync(m_file.get()) != 0) {
            fail(m_userPath, FileDescriptor::lastError());
        }
        if (const std::error_code error = m_file.close()) {
            fail(m_userPath, error);
        }
        if (::rename(m_path.c_str(), target.c_str()) != 0) {
            fail(m_userPath, FileDescriptor::lastError());
        }
        m_committed = true;
    }

private:
    const fs::path& m_userPath;
    fs::path m_path;
    FileDescriptor m_file{-1};
    bool m_committed = false;
};

// Makes the rename itself survive a power failure; a directory that refuses is no reason to fail.
void syncDirectory(const fs::path& directory) {
    FileDescriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.isOpen()) {
        ::fsync(handle.get());
    }
}

} // namespace

void replaceFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path target = followLinks(path);
    const std::optional<struct stat> old = statusOf(target);
    if (old) {
        checkWritable(path, target, *old);
    }
    TemporaryFile temporary(path, target);
    temporary.write(bytes);
    if (old) {
        temporary.takeOverPermissions(*old);
    }
    temporary.commitAs(target);
    syncDirectory(target.parent_path().empty() ? fs::path(".") : target.parent_path());
}

} // namespace zettori::platform
