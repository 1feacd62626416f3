/*
 * Carries out the steps of a file replacement with POSIX calls: inspecting the target, creating or
 * opening files, copying attributes and content, and renaming. An OpenFile owns its descriptor,
 * and a negative handle means it has none. For a replacement that outlasts a power failure, the
 * content is written and synced before renameOver, and syncFolder follows it.
 */
#include "platform/atomic_replace.h"

#include "file_error.h"
#include "platform/posix/extended_attributes.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/last_error.h"
#include "platform/posix/start_time.h"

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zettori::platform {

namespace {

namespace fs = std::filesystem;

int descriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// Writes all of bytes from offset on. pwrite may take only a part, so the loop goes on with the
// rest; an interrupted call counts as 0 bytes and is repeated.
std::error_code writeAt(int file, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(file, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno != EINTR) {
            return lastError();
        }
        const std::size_t done = static_cast<std::size_t>(std::max<ssize_t>(written, 0));
        bytes.remove_prefix(done);
        offset += static_cast<off_t>(done);
    }
    return {};
}

std::error_code cutAt(int file, off_t size) {
    return ::ftruncate(file, size) == 0 ? std::error_code() : lastError();
}

// Makes the new file's owner and group the original's, or at least its group where the owner
// cannot be given away; answers whether both are kept.
bool takeOverOwner(int file, const struct stat& original) {
    if (::fchown(file, original.st_uid, original.st_gid) != 0) {
        // An ID of -1 leaves the owner unchanged. The result is not needed, since the status read
        // below decides what was kept.
        [[maybe_unused]] const int groupOnly =
            ::fchown(file, static_cast<uid_t>(-1), original.st_gid);
    }
    struct stat now {};
    return ::fstat(file, &now) == 0 && now.st_uid == original.st_uid &&
           now.st_gid == original.st_gid;
}

} // namespace

FileFacts inspectFile(const fs::path& path, std::error_code& error) {
    error.clear();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // A missing file is no error: the caller gets default facts and a clear error code. As
        // stat follows links, a link whose target is missing counts as missing too.
        if (errno != ENOENT) {
            error = lastError();
        }
        return {};
    }
    FileFacts facts;
    facts.kind = S_ISREG(status.st_mode)   ? FileKind::Regular
                 : S_ISDIR(status.st_mode) ? FileKind::Directory
                                           : FileKind::Other;
    // Root passes the permission test of access(), so the write bits count too.
    facts.writable = (status.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
    facts.linkCount = static_cast<unsigned>(status.st_nlink);
    return facts;
}

fs::path readSymbolicLink(const fs::path& path, std::error_code& error) {
    error.clear();
    struct stat status {};
    // An empty path without an error means that path is no link or cannot be looked up.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return {};
    }
    return fs::read_symlink(path, error);
}

std::size_t longestNameIn(const fs::path& folder) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both on failure and where there is no fixed limit; 255 then serves as the
    // limit.
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

bool writtenBeforeProgramStart(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return false;
    }
    // Seconds and nanoseconds are added up so that a file written within the same second as the
    // start is still placed correctly. An equal time does not count as before.
    return std::chrono::seconds(status.st_mtim.tv_sec) +
               std::chrono::nanoseconds(status.st_mtim.tv_nsec) <
           programStartTime();
}

OpenFile OpenFile::create(const fs::path& path, Access access, std::error_code& error) {
    error.clear();
    const mode_t mode = access == Access::Private ? 0600 : 0666;
    // O_EXCL refuses a name that anything holds, even a dangling link, and that refusal is what
    // makes createUnderNewName draw again. The umask narrows the mode further: 0666 under 022
    // becomes 0644.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (file < 0) {
        error = lastError();
    }
    return OpenFile(file);
}

OpenFile OpenFile::openExisting(const fs::path& path, std::error_code& error) {
    error.clear();
    // O_NONBLOCK keeps the opening from waiting on a device or FIFO; it is taken off again once
    // the file proves regular. A file of another kind comes back still open, so the caller must
    // look at error, not at the handle.
    OpenFile opened(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    const int file = descriptorOf(opened.m_handle);
    struct stat status {};
    if (file < 0 || ::fstat(file, &status) != 0) {
        error = lastError();
    } else if (!S_ISREG(status.st_mode)) {
        error = FileProblem::NotARegularFile;
    } else {
        ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
    }
    return opened;
}

OpenFile::~OpenFile() {
    if (m_handle >= 0) {
        ::close(descriptorOf(m_handle));
    }
}

bool OpenFile::takeOverAttributes(const fs::path& original) {
    const int file = descriptorOf(m_handle);
    struct stat old {};
    if (::stat(original.c_str(), &old) != 0) {
        return false;
    }
    const bool ownerKept = takeOverOwner(file, old);
    // Another owner or group must not gain by the original's permissions or ACLs.
    const bool attributesKept = ownerKept && copyExtendedAttributes(original, file);
    // The mode is set last, because a change of owner can clear the set-ID bits and copied ACLs
    // can alter the permissions. Without the original owner and group, the set-ID and group bits
    // are dropped: 0640 becomes 0600.
    const mode_t mode = ownerKept ? old.st_mode & 07777 : old.st_mode & 0707;
    // A file system with fixed permissions (FAT, say) refuses the change but has the mode anyway.
    ::fchmod(file, mode);
    struct stat now {};
    const bool modeKept =
        ::fstat(file, &now) == 0 && (now.st_mode & 07777) == (old.st_mode & 07777);
    return ownerKept && attributesKept && modeKept;
}

std::error_code OpenFile::replaceContent(std::string_view bytes) {
    const int file = descriptorOf(m_handle);
    // The new bytes go over the old ones and the surplus is cut off afterwards: 4 bytes over 10
    // leave 10 until the cut. A failure on the way can therefore leave a mixture of both contents.
    if (const std::error_code error = writeAt(file, bytes, 0)) {
        return error;
    }
    return cutAt(file, static_cast<off_t>(bytes.size()));
}

std::error_code OpenFile::replaceContentWith(const OpenFile& source) {
    const int file = descriptorOf(m_handle);
    std::array<char, 1 << 16> buffer{};
    off_t copied = 0;
    for (;;) {
        // Reading by position leaves the source's own file offset alone. A source of 150000 bytes
        // arrives as 65536, 65536 and 18928; the next read gives 0, and the file is cut at 150000.
        const ssize_t got =
            ::pread(descriptorOf(source.m_handle), buffer.data(), buffer.size(), copied);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return lastError();
        }
        if (got == 0) {
            return cutAt(file, copied);
        }
        if (const std::error_code error = writeAt(
                file, std::string_view(buffer.data(), static_cast<std::size_t>(got)), copied)) {
            return error;
        }
        copied += got;
    }
}

std::error_code OpenFile::sync() {
    return ::fsync(descriptorOf(m_handle)) == 0 ? std::error_code() : lastError();
}

std::error_code OpenFile::close() {
    // The handle is given up before closing, even if closing fails: a second close from the
    // destructor could hit a descriptor that has since been given to another file.
    const int file = descriptorOf(std::exchange(m_handle, -1));
    return ::close(file) == 0 ? std::error_code() : lastError();
}

std::error_code renameOver(const fs::path& from, const fs::path& to) {
    // rename swaps the name in one step but works only within one file system, so from must be on
    // the same one as to.
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

void removeFile(const fs::path& path) noexcept {
    ::unlink(path.c_str());
}

// A rename changes the folder, not the file, so the folder needs its own fsync. Failures are
// ignored, as the new file is already in place by then.
void syncFolder(const fs::path& folder) noexcept {
    FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.isOpen()) {
        ::fsync(handle.get());
    }
}

} // namespace zettori::platform
