#include "child_process.h"
#include "files/failing_writes.h"

#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>

namespace zettori::test {

namespace {

namespace fs = std::filesystem;

// A write that fails half-way, as on a full disk: the file size limit stops it the same way.
bool runUnderSizeLimit(const std::function<void()>& write, std::error_code expected,
                       const fs::path& target) {
    return inChild([&] {
               std::signal(SIGXFSZ, SIG_IGN);
               const rlimit limit{4096, 4096};
               ::setrlimit(RLIMIT_FSIZE, &limit);
               return resultOf(write, expected, target);
           }) == FailedAsExpected;
}

// Root may write anywhere, so a refusal by permissions is shown as an ordinary user.
bool runAsOrdinaryUser(const std::function<void()>& write, std::error_code expected,
                       const fs::path& target) {
    if (::geteuid() != 0) {
        return resultOf(write, expected, target) == FailedAsExpected;
    }
    return asUser(kNobody, write, expected, target) == FailedAsExpected;
}

// A file of two names, which is rewritten in place rather than replaced.
void linkTwice(const fs::path& file) {
    fs::create_hard_link(file, fs::path(file).replace_filename("other name"));
}

// A small tmpfs that fills up during the write. Mounting needs root and a system that allows it.
std::optional<FailingTarget> fullDisk(const TemporaryDirectory& directory, std::string& skip) {
    const fs::path disk = directory / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        skip = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) +
               "); the full disk needs root and mount rights";
        return std::nullopt;
    }
    std::shared_ptr<void> mounted(nullptr, [disk](void*) { ::umount2(disk.c_str(), MNT_DETACH); });
    TemporaryDirectory::writeFile(disk / "file", "old content\r\n");
    return FailingTarget{disk / "file", disk, mounted};
}

std::optional<FailingTarget> oldFile(const TemporaryDirectory& directory, std::string&) {
    directory.write("fot.dat", "old footer\r\n");
    return FailingTarget{directory / "fot.dat", directory.path(), nullptr};
}

template <auto prepare>
std::optional<FailingTarget> twoNames(const TemporaryDirectory& directory, std::string& skip) {
    std::optional<FailingTarget> target = prepare(directory, skip);
    if (target) {
        linkTwice(target->target);
    }
    return target;
}

// A small disk as prepared, mounted read-only afterwards.
template <auto prepare>
std::optional<FailingTarget> readOnlyDisk(const TemporaryDirectory& directory, std::string& skip) {
    std::optional<FailingTarget> target = prepare(directory, skip);
    if (target && ::mount(nullptr, target->watchedFolder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY,
                          nullptr) != 0) {
        skip = std::string("cannot make the small tmpfs read-only (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    return target;
}

std::optional<FailingTarget> readOnlyFolder(const TemporaryDirectory& directory, std::string&) {
    const fs::path folder = directory / "folder";
    fs::create_directory(folder);
    TemporaryDirectory::writeFile(folder / "doc", "old");
    fs::permissions(folder / "doc", fs::perms::all);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // Writable again afterwards, so that an ordinary user can remove the test's directory.
    std::shared_ptr<void> writableAgain(nullptr, [folder](void*) {
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    });
    return FailingTarget{folder / "doc", folder, writableAgain};
}

// The save dialog lets an ordinary user pick /dev/full, whose folder is not the user's.
std::optional<FailingTarget> deviceOfTheSystem(const TemporaryDirectory& directory, std::string&) {
    return FailingTarget{"/dev/full", directory.path(), nullptr};
}

} // namespace

std::vector<FailingWrite> platformFailingWrites() {
    const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
    const std::error_code tooLarge = std::make_error_code(std::errc::file_too_large);
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    const std::error_code readOnly = std::make_error_code(std::errc::read_only_file_system);
    return {
        {"full disk", fullDisk, full},
        {"full disk in place", twoNames<fullDisk>, full},
        {"read-only file system", readOnlyDisk<fullDisk>, readOnly},
        {"read-only file system in place", readOnlyDisk<twoNames<fullDisk>>, readOnly},
        {"size limit", oldFile, tooLarge, runUnderSizeLimit},
        {"size limit in place", twoNames<oldFile>, tooLarge, runUnderSizeLimit},
        {"read-only folder", readOnlyFolder, denied, runAsOrdinaryUser},
        {"/dev/full as an ordinary user", deviceOfTheSystem, FileProblem::NotARegularFile,
         runAsOrdinaryUser},
    };
}

} // namespace zettori::test
