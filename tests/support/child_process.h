#pragma once

// POSIX tests: parts of a test that run in a child process, as another user or under limits
// that must stay out of the test process.
#include "files/platform/file_error.h"

#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zettori::test {

// Runs body in a child process and gives its exit code, or 128 and the signal that ended it, so
// that the limits, the identity and the environment it takes on stay out of the test process.
inline int inChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A user as the kernel knows it: the numbers need no entry in /etc/passwd.
struct User {
    uid_t id;
    gid_t group;
    std::vector<gid_t> otherGroups;
};

inline const User kNobody{65534, 65534, {}};

// Becomes user in this process, which must be a child of a test run as root.
inline bool becomeUser(const User& user) {
    return ::setgroups(user.otherGroups.size(), user.otherGroups.data()) == 0 &&
           ::setgid(user.group) == 0 && ::setuid(user.id) == 0;
}

// Exit codes of a child that runs one file operation.
enum ChildResult {
    Succeeded = 0,
    FailedAsExpected = 10,
    FailedOtherwise = 11,
    CouldNotBecomeTheUser = 12,
};

// Runs operation and tells how it ended, as an exit code for the parent: as expected when it
// failed for the expected reason, and on the expected path where one is given.
inline int resultOf(const std::function<void()>& operation, std::error_code expected = {},
                    const std::filesystem::path& expectedPath = {}) {
    try {
        operation();
    } catch (const FileError& error) {
        const bool asExpected =
            expected &&
            (error.code() == expected || error.code() == expected.default_error_condition()) &&
            (expectedPath.empty() || error.path() == expectedPath);
        return asExpected ? FailedAsExpected : FailedOtherwise;
    }
    return Succeeded;
}

// Runs operation in a child process as user.
inline int asUser(const User& user, const std::function<void()>& operation,
                  std::error_code expected = {}, const std::filesystem::path& expectedPath = {}) {
    return inChild([&] {
        return becomeUser(user) ? resultOf(operation, expected, expectedPath)
                                : CouldNotBecomeTheUser;
    });
}

} // namespace zettori::test
