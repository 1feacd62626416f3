// POSIX side: the stand-in registry finds a system-information program on PATH, passing over
// PATH entries it may not search or that are no folders.
#include "start_sys_info.h"
#include "system_services.h"
#include "temporary_directory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zettori::info {
namespace {

namespace fs = std::filesystem;

std::u16string lookUpProgramPath() {
    std::u16string value = u"none";
    const std::unique_ptr<Registry> registry = systemRegistry();
    GetKeyValue(*registry, kLocalMachine, kProgramPath.key, kProgramPath.value, value);
    return value;
}

// In a child process that is an ordinary user, for whom a folder without rights is closed.
TEST(StandInRegistry, NamesAnInstalledProgramAndPassesOverBadPathEntries) {
    const test::TemporaryDirectory directory;
    fs::create_directory(directory / "closed");
    fs::permissions(directory / "closed", fs::perms::none);
    fs::create_directory(directory / "bin");
    const fs::path program = directory / "bin" / "hardinfo";
    test::TemporaryDirectory::writeFile(program, "#!/bin/sh\n");
    fs::permissions(program, fs::perms::all);
    const std::string path =
        (directory / "closed").string() + ":/etc/passwd::" + (directory / "bin").string();
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
        }
        ::setenv("PATH", path.c_str(), 1);
        const bool found = lookUpProgramPath() == program.u16string();
        ::setenv("PATH", "/etc/passwd", 1);
        _exit(found && lookUpProgramPath().empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
} // namespace zettori::info
