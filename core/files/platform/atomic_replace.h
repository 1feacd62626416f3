#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace zettori::platform {

// The steps of a file replacement that each system takes its own way; the order of the steps and
// every decision between them belong to replaceFileAtomically. Each step reports failure as the
// system's error code, and a name that is taken as std::errc::file_exists.

enum class FileKind {
    Missing,
    Regular,
    Directory,
    Other, // a device, a FIFO, a socket: never replaced
};

// What tells a file from every other whatever names it has: its device and its number there, on
// Windows the volume's serial number and the file ID.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;

    bool operator==(const FileIdentity&) const = default;
};

// Who may change a file.
struct FileOwnership {
    bool ownedByUser = false;   // this user owns it (on Windows also its token's default owner)
    bool othersMayWrite = true; // another user may write it (its group on POSIX)

    // As ssh treats its files: only such a file of the program's is read back.
    bool isUsersOwn() const { return ownedByUser && !othersMayWrite; }
};

// What stands under a path, links followed.
struct FileFacts {
    FileKind kind = FileKind::Missing;
    std::error_code writeRefusal; // why the user may not write the file itself; none when they may
    unsigned linkCount = 0;       // the names the file has in the file system
    std::uint64_t size = 0;
    FileIdentity identity;
};

FileFacts inspectFile(const std::filesystem::path& path, std::error_code& error);

// Where the symbolic link at path leads, as the link says it (perhaps relative to the link's
// folder), also when nothing is there; an empty path when path is no link.
std::filesystem::path readSymbolicLink(const std::filesystem::path& path, std::error_code& error);

// The longest file name the folder takes, counted in path characters.
std::size_t longestNameIn(const std::filesystem::path& folder);

// True when the file was last written before this run of the program began.
bool writtenBeforeProgramStart(const std::filesystem::path& file);

// A file being written by a replacement: a new temporary or backup file, a record of an in-place
// save, or the target itself when it is rewritten in place. Closed, without syncing, when it goes.
// A file this program makes is held from the moment it has its name until it is closed, so that
// no other copy of the program takes it for one left by a save cut short.
class OpenFile {
public:
    // Who may read a new file from the moment it is made.
    enum class Access {
        Default, // like any new file of this user
        Private, // this user alone, until takeOverAttributes opens it to others
    };

    // Makes and holds a new file under a name that must not be taken; std::errc::file_exists
    // also when another copy removed the file as it was being made.
    static OpenFile create(const std::filesystem::path& path, Access access,
                           std::error_code& error);
    // Opens an existing regular file for reading and writing, without emptying it; a link in
    // its last name is refused, not followed.
    static OpenFile openExisting(const std::filesystem::path& path, std::error_code& error);
    // Opens and holds a regular file, not a link, that nobody holds, as a file left by a save cut
    // short; std::errc::device_or_resource_busy while somebody holds it.
    static OpenFile openUnheld(const std::filesystem::path& path, std::error_code& error);
    // Opens an existing regular file, links followed, for reading only and without waiting for
    // anything that is not one; std::errc::no_such_file_or_directory when nothing stands there.
    static OpenFile openToRead(const std::filesystem::path& path, std::error_code& error);

    OpenFile(OpenFile&& other) noexcept
        : m_handle(std::exchange(other.m_handle, -1)) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~OpenFile();

    // Gives this new file everything of original that stays when a file is renamed: its owner and
    // group, its permissions, ACLs, extended attributes and file attributes. Answers whether all
    // of it was kept; what could not be kept never opens this file to more users than original.
    bool takeOverAttributes(const std::filesystem::path& original);

    // Makes bytes the whole content of the file.
    std::error_code replaceContent(std::string_view bytes);
    // Makes the whole content of source the whole content of this file.
    std::error_code replaceContentWith(const OpenFile& source);
    // The whole content of the file.
    std::error_code readContent(std::string& bytes) const;
    // Which file this is, and who may change it.
    std::error_code identify(FileIdentity& identity) const;
    std::error_code ownership(FileOwnership& ownership) const;

    // The content from its first byte on, up to limit bytes, also when the file grows meanwhile;
    // it fills the room that bytes has reserved before it asks for more.
    std::error_code readStart(std::string& bytes, std::size_t limit) const;

    // Reads at most size bytes from offset on; got is 0 at the end of the file.
    std::error_code readAt(std::uint64_t offset, char* buffer, std::size_t size,
                           std::size_t& got) const;
    // Writes all of bytes from offset on.
    std::error_code writeAt(std::uint64_t offset, std::string_view bytes);
    // Ends the file after size bytes.
    std::error_code cutAt(std::uint64_t size);

    // Puts the content on the disk.
    std::error_code sync();
    // Closes now, so that a failure of the close itself (a late write error) is reported.
    std::error_code close();
    // Puts this file, named from, in to's place in one step, as renameOver, and closes it. Where
    // the system renames a held file, it stays held until it has its new name.
    std::error_code moveOver(const std::filesystem::path& from, const std::filesystem::path& to);
    // Removes this file, named path, and closes it, when it is still open; nobody else can take
    // it in between.
    void removeAndClose(const std::filesystem::path& path) noexcept;

private:
    // A file descriptor on POSIX, a HANDLE on Windows; -1 when closed on both.
    using NativeHandle = std::intptr_t;
    explicit OpenFile(NativeHandle handle)
        : m_handle(handle) {}
    NativeHandle m_handle;
};

// Puts from in to's place, in one step that either happens whole or not at all.
std::error_code renameOver(const std::filesystem::path& from, const std::filesystem::path& to);

void removeFile(const std::filesystem::path& path) noexcept;

// Makes a rename in the folder survive a power failure, where the system allows it.
void syncFolder(const std::filesystem::path& folder) noexcept;

} // namespace zettori::platform
