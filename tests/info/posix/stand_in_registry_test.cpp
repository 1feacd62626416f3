// POSIX side: the stand-in registry finds a system-information program on PATH, passing over
// PATH entries it may not search or that are no folders, and the path it names reaches the start
// byte for byte, whatever the folder's name is made of.
#include "start_sys_info.h"
#include "system_encoding.h"
#include "system_services.h"
#include "temporary_directory.h"

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zettori::info {
namespace {

namespace fs = std::filesystem;

// The text starts as "none", so an empty result shows that the lookup cleared it rather than left
// it alone.
std::u16string lookUpProgramPath() {
    std::u16string value = u"none";
    const std::unique_ptr<Registry> registry = systemRegistry();
    GetKeyValue(*registry, kLocalMachine, kProgramPath.key, kProgramPath.value, value);
    return value;
}

void writeProgram(const fs::path& program, const std::string& script) {
    test::TemporaryDirectory::writeFile(program, script);
    fs::permissions(program, fs::perms::all);
}

// A started program runs on by itself, so its file is polled for, up to 100 times 50 ms, about 5
// seconds. The last exists call catches a file that came during the final sleep.
bool waitFor(const fs::path& file) {
    for (int wait = 0; wait < 100 && !fs::exists(file); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return fs::exists(file);
}

// In a child process that is an ordinary user, for whom a folder without rights is closed; the
// others are open to everyone whatever the umask of the run.
TEST(StandInRegistry, NamesAnInstalledProgramAndPassesOverBadPathEntries) {
    const test::TemporaryDirectory directory;
    fs::permissions(directory.path(), fs::perms::all);
    fs::create_directory(directory / "closed");
    fs::permissions(directory / "closed", fs::perms::none);
    fs::create_directory(directory / "bin");
    fs::permissions(directory / "bin", fs::perms::all);
    const fs::path program = directory / "bin" / "hardinfo";
    writeProgram(program, "#!/bin/sh\n");
    const std::string path =
        (directory / "closed").string() + ":/etc/passwd::" + (directory / "bin").string();
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
        }
        ::setenv("PATH", path.c_str(), 1);
        const bool found = lookUpProgramPath() == textOfSystemBytes(program.native());
        ::setenv("PATH", "/etc/passwd", 1);
        _exit(found && lookUpProgramPath().empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A Japanese folder name in UTF-8, and one in code page 932 as an archive unpacked on Linux
// leaves it, which is no UTF-8 at all.
TEST(StandInRegistry, StartsTheProgramInAFolderOfAnyName) {
    for (const char* locale : {"C", "C.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        for (const char* name :
             {"\xE3\x83\xA6\xE3\x83\xBC\xE3\x82\xB6\xE3\x83\xBC", "\x83\x65\x83\x58\x83\x67"}) {
            const test::TemporaryDirectory directory;
            const fs::path bin = directory / name / "bin";
            fs::create_directories(bin);
            writeProgram(bin / "hardinfo",
                         "#!/bin/sh\necho started > \"${0%/*}/started.marker\"\n");
            const char* oldPath = std::getenv("PATH");
            // Copied, because setenv may invalidate the pointer from getenv.
            const std::string savedPath = oldPath ? oldPath : "";
            ::setenv("PATH", bin.c_str(), 1);
            const std::unique_ptr<Registry> registry = systemRegistry();
            const std::unique_ptr<ProgramStart> programStart = systemProgramStart();
            const bool started = StartSysInfo({*registry, *programStart, [](const auto& path) {
                                                   return fs::exists(systemPath(path));
                                               }});
            ::setenv("PATH", savedPath.c_str(), 1);
            EXPECT_TRUE(started) << locale;
            EXPECT_TRUE(waitFor(bin / "started.marker")) << locale;
        }
    }
    std::setlocale(LC_ALL, "C");
}

TEST(StandInProgramStart, ReportsAProgramThatCannotStart) {
    const test::TemporaryDirectory directory;
    test::TemporaryDirectory::writeFile(directory / "not a program", "#!/bin/sh\n");
    const std::unique_ptr<ProgramStart> programStart = systemProgramStart();
    EXPECT_FALSE(programStart->start(u"/no/such/program"));
    EXPECT_FALSE(programStart->start(textOfSystemBytes((directory / "not a program").native())));
    writeProgram(directory / "marker", "#!/bin/sh\ntouch \"$0.started\"\n");
    EXPECT_TRUE(programStart->start(textOfSystemBytes((directory / "marker").native())));
    EXPECT_TRUE(waitFor(directory / "marker.started"));
}

TEST(SystemEncoding, GivesBackEveryByte) {
    std::string everyByte;
    // Zero is left out, as no POSIX path can hold it.
    for (int b = 1; b < 256; ++b) {
        everyByte.push_back(static_cast<char>(b));
    }
    for (const char* locale : {"C", "C.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        // The ten bytes are a whole three-byte character, a stray 0x83 with an e after it, a
        // four-byte character and a lone lead byte.
        for (const std::string& bytes :
             {everyByte, std::string("\xE6\xBC\xA2\x83\x65\xF0\x9F\x98\x80\xE6", 10)}) {
            EXPECT_EQ(systemBytesOfText(textOfSystemBytes(bytes)), bytes) << locale;
        }
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    // A byte that is not valid UTF-8 becomes the low surrogate 0xDC00 plus the byte, here 0xDC83.
    // Valid UTF-8 never decodes to a lone surrogate, so the way back is clear.
    EXPECT_EQ(textOfSystemBytes("\xE6\xBC\xA2\x83"), u"漢\xDC83");
    EXPECT_EQ(systemBytesOfText(u"😀"), "\xF0\x9F\x98\x80");
    std::setlocale(LC_ALL, "C");
    // The C locale has no bytes for this character, and the result is no value rather than a
    // substitute.
    EXPECT_EQ(systemBytesOfText(u"漢"), std::nullopt);
}

} // namespace
} // namespace zettori::info
