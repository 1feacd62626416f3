// POSIX side: the system's reasons follow the user's message language and come from the locale's
// own encoding. The Japanese locales are made for the test with localedef, from the locale
// sources of Debian's locales package; glibc's Japanese messages come with libc-l10n.
#include "files/file_replacement.h"
#include "files/platform/file_error.h"
#include "temporary_directory.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

// glibc's newlocale keeps its copy of LOCPATH, which only this test sets, on every call; the
// sanitizer build would count that as the program's leak. The copy is made in __argz_add_sep,
// which a report names so only with libc's debug symbols and argz_add_sep without them: a
// suppression matches any frame whose function's name holds its text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:argz_add_sep\n";
}

namespace zettori {
namespace {

class Environment {
public:
    Environment(const char* name, std::optional<std::string> value)
        : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        set(value);
    }
    ~Environment() { set(m_old); }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(m_name, value->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

    const char* m_name;
    std::optional<std::string> m_old;
};

struct Setting {
    const char* all;
    const char* lang;
    const char* messages;
    std::u16string expected;
};

TEST(ReasonTextPosix, FollowsTheUsersMessageLanguageAndEncoding) {
    const test::TemporaryDirectory locales;
    for (const char* encoding : {"UTF-8", "EUC-JP"}) {
        const std::string command = std::string("localedef -i ja_JP -f ") + encoding + " " +
                                    (locales / (std::string("ja_JP.") + encoding)).string() +
                                    " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            GTEST_SKIP() << "localedef cannot make ja_JP." << encoding
                         << " here; the locale sources come with Debian's locales package";
        }
    }
    const Environment path("LOCPATH", locales.path().string());
    const Environment language("LANGUAGE", std::nullopt); // it would outrank LC_MESSAGES
    const std::u16string japanese = u"そのようなファイルやディレクトリはありません";
    const Setting settings[] = {
        {"ja_JP.UTF-8", nullptr, nullptr, japanese},
        {"ja_JP.EUC-JP", nullptr, nullptr, japanese},
        {nullptr, "ja_JP.UTF-8", nullptr, japanese},
        {nullptr, "ja_JP.UTF-8", "C", u"No such file or directory"},
        {"C", nullptr, nullptr, u"No such file or directory"},
        {"xx_XX.UTF-8", nullptr, nullptr, u"No such file or directory"}, // not installed
    };
    for (const Setting& setting : settings) {
        const Environment all("LC_ALL",
                              setting.all ? std::optional<std::string>(setting.all) : std::nullopt);
        const Environment lang("LANG", setting.lang ? std::optional<std::string>(setting.lang)
                                                    : std::nullopt);
        const Environment messages("LC_MESSAGES", setting.messages
                                                      ? std::optional<std::string>(setting.messages)
                                                      : std::nullopt);
        EXPECT_EQ(reasonText(std::make_error_code(std::errc::no_such_file_or_directory)),
                  setting.expected)
            << (setting.all ? setting.all : "") << " " << (setting.lang ? setting.lang : "");
        EXPECT_EQ(reasonText({ENOENT, std::system_category()}), setting.expected);
    }
}

// A running program cannot be written: a save over it, in place since the file has a second
// name, is refused as held by another program, and the user is told so.
TEST(ReasonTextPosix, OfAFileARunningProgramHoldsSaysSo) {
    const test::TemporaryDirectory directory;
    const std::filesystem::path program = directory / "program";
    std::filesystem::copy_file("/bin/sleep", program);
    std::filesystem::create_hard_link(program, directory / "second name");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t running = ::fork();
    if (running == 0) {
        ::close(ready[0]);
        ::fcntl(ready[1], F_SETFD, FD_CLOEXEC);
        ::execl(program.c_str(), "program", "30", nullptr);
        ::_exit(127);
    }
    ::close(ready[1]);
    char ignored = 0;
    ::read(ready[0], &ignored, 1); // ends at the exec, which closes the pipe
    ::close(ready[0]);
    std::u16string reason;
    try {
        replaceFileAtomically(directory / "second name", "text\r\n", directory.path());
    } catch (const FileError& error) {
        reason = reasonText(error.code());
    }
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
    EXPECT_EQ(reason, u"ほかのプログラムがこのファイルを使用中です。");
    EXPECT_EQ(reasonText(std::make_error_code(std::errc::text_file_busy)), reason);
}

} // namespace
} // namespace zettori
