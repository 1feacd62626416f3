/*
 * Carries out the work of OpenFile and its path helpers with POSIX calls and reports failures as
 * error codes. The opening functions return an OpenFile even when they fail, so callers must look
 * at error before using it. create and openUnheld also take a flock lock, which lasts until the
 * descriptor is closed, and then check the link count, because the file may have been removed
 * before the lock was obtained. Several steps read errno left by the call before them, so nothing
 * that can change it may come between.
 */
#include "files/platform/atomic_replace.h"

#include "files/platform/file_error.h"
#include "files/platform/posix/extended_attributes.h"
#include "files/platform/posix/file_descriptor.h"
#include "files/platform/posix/last_error.h"
#include "files/platform/posix/ownership.h"
#include "files/platform/posix/regular_file.h"
#include "files/platform/posix/start_time.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zettori::platform {

namespace {

namespace fs = std::filesystem;

int descriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// Makes the new file's owner and group the original's, or at least its group where the owner
// cannot be given away; answers whether both are kept.
bool takeOverOwner(int file, const struct stat& original) {
    // Giving a file away needs privilege, but an owner may set a group he belongs to. The second
    // call therefore passes -1 to leave the owner alone, and its result is ignored because the
    // fstat below judges the outcome.
    if (::fchown(file, original.st_uid, original.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly =
            ::fchown(file, static_cast<uid_t>(-1), original.st_gid);
    }
    struct stat now {};
    return ::fstat(file, &now) == 0 && now.st_uid == original.st_uid &&
           now.st_gid == original.st_gid;
}

// The system's reason, a read-only file system say, why the user may not write the file. Root
// passes the permission test of access(), so the write bits count too.
std::error_code writeRefusalOf(const fs::path& path, const struct stat& status) {
    if (::access(path.c_str(), W_OK) != 0) {
        return lastError();
    }
    // Mode 0444 is refused here even for root, while 0644 passes.
    return (status.st_mode & 0222) != 0 ? std::error_code()
                                        : std::make_error_code(std::errc::permission_denied);
}

// A file system that keeps no locks, as an NFS mount without a lock service, holds no file; its
// files are written and removed as if nobody held them.
bool keepsNoLocks(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

// Waits until this process holds the file; another copy's clean-up holds it only for as long
// as it takes to remove it.
std::error_code holdFile(int file) {
    // A signal during the wait gives EINTR, which only starts the wait again.
    while (::flock(file, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return keepsNoLocks(errno) ? std::error_code() : lastError();
        }
    }
    return {};
}

FileIdentity identityOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// A file that nobody holds opens for what its permissions allow; a write-only one too.
int openWithoutFollowing(const fs::path& path) {
    constexpr int kHow = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    int file = -1;
    for (const int access : {O_RDWR, O_RDONLY, O_WRONLY}) {
        file = ::open(path.c_str(), access | kHow);
        // Only EACCES moves on to the next access mode: for an ordinary owner, a file of mode 0200
        // fails with O_RDWR and O_RDONLY and opens with O_WRONLY. Any other failure, such as ELOOP
        // for a symbolic link, ends the loop with errno kept for checkRegularFile.
        if (file >= 0 || errno != EACCES) {
            break;
        }
    }
    return file;
}

} // namespace

FileFacts inspectFile(const fs::path& path, std::error_code& error) {
    error.clear();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // A missing file, or a link whose target is missing, is not an error: the caller gets
        // default facts and a clear error.
        if (errno != ENOENT) {
            error = lastError();
        }
        return {};
    }
    FileFacts facts;
    facts.kind = S_ISREG(status.st_mode)   ? FileKind::Regular
                 : S_ISDIR(status.st_mode) ? FileKind::Directory
                                           : FileKind::Other;
    facts.writeRefusal = writeRefusalOf(path, status);
    facts.linkCount = static_cast<unsigned>(status.st_nlink);
    facts.size = static_cast<std::uint64_t>(status.st_size);
    facts.identity = identityOf(status);
    return facts;
}

fs::path readSymbolicLink(const fs::path& path, std::error_code& error) {
    error.clear();
    struct stat status {};
    // A path that is no link, or that lstat fails on, gives an empty path with error clear; error
    // is set only when reading an actual link fails.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return {};
    }
    return fs::read_symlink(path, error);
}

std::size_t longestNameIn(const fs::path& folder) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf returns -1 both when it fails and when the folder has no limit, and 255 serves for
    // both.
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

bool writtenBeforeProgramStart(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return false;
    }
    // A file dated exactly at the start does not count as older, and neither does one that stat
    // cannot reach.
    return std::chrono::seconds(status.st_mtim.tv_sec) +
               std::chrono::nanoseconds(status.st_mtim.tv_nsec) <
           programStartTime();
}

OpenFile OpenFile::create(const fs::path& path, Access access, std::error_code& error) {
    error.clear();
    const mode_t mode = access == Access::Private ? 0600 : 0666;
    // O_EXCL fails with EEXIST when anything has the name, even a dangling link, so a file opened
    // here is new. The umask may still take bits from the mode.
    OpenFile created(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    const int file = descriptorOf(created.m_handle);
    struct stat status {};
    if (file < 0) {
        error = lastError();
    } else if (const std::error_code notHeld = holdFile(file)) {
        error = notHeld;
    } else if (::fstat(file, &status) != 0) {
        error = lastError();
    } else if (status.st_nlink == 0) {
        // Another process may have locked and unlinked the file between the open and the lock,
        // which shows as a link count of 0. It gets the same code as a name already taken, so a
        // caller can treat both alike.
        error = std::make_error_code(std::errc::file_exists);
    }
    return created;
}

OpenFile OpenFile::openExisting(const fs::path& path, std::error_code& error) {
    error.clear();
    // O_NOFOLLOW makes a symbolic link at the end of path fail with ELOOP, whereas openToRead
    // follows it.
    OpenFile opened(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    error = checkRegularFile(descriptorOf(opened.m_handle));
    return opened;
}

OpenFile OpenFile::openToRead(const fs::path& path, std::error_code& error) {
    OpenFile opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    error = checkRegularFile(descriptorOf(opened.m_handle));
    return opened;
}

OpenFile OpenFile::openUnheld(const fs::path& path, std::error_code& error) {
    error.clear();
    OpenFile opened(openWithoutFollowing(path));
    const int file = descriptorOf(opened.m_handle);
    struct stat status {};
    if ((error = checkRegularFile(file))) {
        return opened;
    }
    // LOCK_NB fails at once with EWOULDBLOCK when the file is locked elsewhere, and that is
    // reported as device_or_resource_busy. Where the file system keeps no locks, the file counts
    // as unheld.
    if (::flock(file, LOCK_EX | LOCK_NB) != 0 && !keepsNoLocks(errno)) {
        error = errno == EWOULDBLOCK ? std::make_error_code(std::errc::device_or_resource_busy)
                                     : lastError();
    } else if (::fstat(file, &status) != 0 || status.st_nlink == 0) {
        // A file unlinked between the open and the lock still has a descriptor but no name, so it
        // is reported as missing.
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return opened;
}

OpenFile::~OpenFile() {
    if (m_handle >= 0) {
        ::close(descriptorOf(m_handle));
    }
}

// Sets the owner, then the extended attributes, then the mode. The mode comes last because
// changing the owner can clear the set-user-ID and set-group-ID bits, and setting an ACL can
// change the permission bits. The result is true only when all three were kept.
bool OpenFile::takeOverAttributes(const fs::path& original) {
    const int file = descriptorOf(m_handle);
    struct stat old {};
    if (::stat(original.c_str(), &old) != 0) {
        return false;
    }
    const bool ownerKept = takeOverOwner(file, old);
    // Another owner or group must not gain by the original's permissions or ACLs.
    const bool attributesKept = ownerKept && copyExtendedAttributes(original, file);
    // When the owner or group differs, 0707 removes the group and special bits: 04775 becomes
    // 0705.
    const mode_t mode = ownerKept ? old.st_mode & 07777 : old.st_mode & 0707;
    // A file system with fixed permissions (FAT, say) refuses the change but has the mode anyway.
    ::fchmod(file, mode);
    struct stat now {};
    const bool modeKept =
        ::fstat(file, &now) == 0 && (now.st_mode & 07777) == (old.st_mode & 07777);
    return ownerKept && attributesKept && modeKept;
}

std::error_code OpenFile::identify(FileIdentity& identity) const {
    struct stat status {};
    if (::fstat(descriptorOf(m_handle), &status) != 0) {
        return lastError();
    }
    identity = identityOf(status);
    return {};
}

std::error_code OpenFile::ownership(FileOwnership& ownership) const {
    struct stat status {};
    if (::fstat(descriptorOf(m_handle), &status) != 0) {
        return lastError();
    }
    ownership = ownershipOf(status);
    return {};
}

std::error_code OpenFile::readAt(std::uint64_t offset, char* buffer, std::size_t size,
                                 std::size_t& got) const {
    for (;;) {
        const ssize_t read =
            ::pread(descriptorOf(m_handle), buffer, size, static_cast<off_t>(offset));
        if (read >= 0) {
            // A short read is passed on as it is, so callers must advance by got; zero bytes for a
            // buffer that is not empty means the end of the file.
            got = static_cast<std::size_t>(read);
            return {};
        }
        if (errno != EINTR) {
            return lastError();
        }
    }
}

std::error_code OpenFile::writeAt(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(descriptorOf(m_handle), bytes.data(), bytes.size(),
                                         static_cast<off_t>(offset));
        if (written < 0 && errno != EINTR) {
            return lastError();
        }
        // An interrupted write returns -1, which counts as 0 here, so the same bytes are tried
        // again. After a short write of 3000 out of 8192 bytes, the next turn writes the other
        // 5192 at an offset 3000 higher.
        const std::size_t done = static_cast<std::size_t>(std::max<ssize_t>(written, 0));
        bytes.remove_prefix(done);
        offset += done;
    }
    return {};
}

std::error_code OpenFile::cutAt(std::uint64_t size) {
    return ::ftruncate(descriptorOf(m_handle), static_cast<off_t>(size)) == 0 ? std::error_code()
                                                                              : lastError();
}

std::error_code OpenFile::sync() {
    return ::fsync(descriptorOf(m_handle)) == 0 ? std::error_code() : lastError();
}

std::error_code OpenFile::close() {
    // The handle is given up before the close, even one that fails, so the destructor cannot close
    // the same number again when it may already belong to another file.
    const int file = descriptorOf(std::exchange(m_handle, -1));
    return ::close(file) == 0 ? std::error_code() : lastError();
}

std::error_code OpenFile::moveOver(const fs::path& from, const fs::path& to) {
    // Renames while the file is still open, so a lock on it lasts until it has its new name. The
    // file is closed even when the rename fails, and the rename's error is the one reported first.
    const std::error_code renamed = renameOver(from, to);
    const std::error_code closed = close();
    return renamed ? renamed : closed;
}

void OpenFile::removeAndClose(const fs::path& path) noexcept {
    // Unlinks before closing: once closed, the file would lose its lock while its name was still
    // there for another process to open.
    removeFile(path);
    if (m_handle >= 0) {
        close();
    }
}

std::error_code renameOver(const fs::path& from, const fs::path& to) {
    // rename replaces an existing file in one step, but fails with EXDEV when the two paths are on
    // different file systems.
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

// A failure, a file already gone included, is ignored.
void removeFile(const fs::path& path) noexcept {
    ::unlink(path.c_str());
}

// Syncing a file does not make its name durable; a rename or a new entry needs its folder synced
// as well. Failures are not reported.
void syncFolder(const fs::path& folder) noexcept {
    FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.isOpen()) {
        ::fsync(handle.get());
    }
}

} // namespace zettori::platform
