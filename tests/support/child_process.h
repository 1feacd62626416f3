#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace zettori::test {

// The user the tests become where a case holds only for an ordinary user.
inline constexpr uid_t kNobody = 65534;

// Runs body in a child process and gives its exit code, or 128 and the signal that ended it, so
// that the limits, the identity and the environment it takes on stay out of the test process.
inline int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace zettori::test
