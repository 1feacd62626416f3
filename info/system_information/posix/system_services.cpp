#include "system_services.h"

#include "start_sys_info.h"
#include "system_encoding.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zettori::info {

namespace {

// System-information programs of the Linux desktops, in the order they are offered.
constexpr std::array<const char*, 3> kCandidates{"hardinfo", "kinfocenter", "gnome-system-monitor"};

// Folders of PATH that cannot be searched, or that are no folders at all, are passed over.
std::string findOnPath(const char* program) {
    const char* searchPath = std::getenv("PATH");
    std::istringstream folders(searchPath ? searchPath : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        std::error_code error;
        if (!folder.empty() && std::filesystem::is_regular_file(candidate, error) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

std::string installedSystemInformationProgram() {
    for (const char* program : kCandidates) {
        if (std::string path = findOnPath(program); !path.empty()) {
            return path;
        }
    }
    return {};
}

// Holds the one value the launcher's first lookup asks for, when such a program is installed;
// it looks again each time the key is opened, as the registry would tell of a new install. Its
// texts are in the system's own encoding, so that the path it names reaches the start unchanged.
class StandInRegistry : public Registry {
public:
    long openKey(KeyHandle root, const std::string& keyName, std::uint32_t, std::uint32_t,
                 KeyHandle& key) override {
        if (root != kLocalMachine || keyName != ansiBytes(kProgramPath.key)) {
            return kNotFound;
        }
        m_programPath = installedSystemInformationProgram();
        if (m_programPath.empty()) {
            return kNotFound;
        }
        key = kOpenKey;
        return 0;
    }

    long queryValue(KeyHandle key, const std::string& valueName, std::uint32_t& type,
                    unsigned char* data, std::uint32_t& size) override {
        if (key != kOpenKey || valueName != ansiBytes(kProgramPath.value)) {
            return kNotFound;
        }
        const std::size_t length = m_programPath.size() + 1;
        if (length > size) {
            return kMoreData;
        }
        std::copy_n(m_programPath.c_str(), length, data);
        type = kStringType;
        size = static_cast<std::uint32_t>(length);
        return 0;
    }

    long closeKey(KeyHandle) override { return 0; }

    std::string ansiBytes(std::u16string_view text) const override {
        return systemBytesOfText(text).value_or(std::string());
    }
    std::u16string ansiText(std::string_view bytes) const override {
        return textOfSystemBytes(bytes);
    }

private:
    static constexpr KeyHandle kOpenKey = 1;
    static constexpr long kMoreData = 234; // ERROR_MORE_DATA
    std::string m_programPath;
};

// Starts the program from a short-lived child, so that the program is nobody's child here and
// leaves no zombie behind when it ends.
class SpawnProgramStart : public ProgramStart {
public:
    bool start(const std::u16string& path) override {
        const std::optional<std::string> bytes = systemBytesOfText(path);
        if (!bytes) {
            return false;
        }
        const std::string& program = *bytes;
        const pid_t child = ::fork();
        if (child < 0) {
            return false;
        }
        if (child == 0) {
            ::setsid();
            char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
            pid_t grandchild = 0;
            _exit(::posix_spawn(&grandchild, program.c_str(), nullptr, nullptr, argv, environ) == 0
                      ? 0
                      : 1);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

} // namespace

std::unique_ptr<Registry> systemRegistry() {
    return std::make_unique<StandInRegistry>();
}

std::unique_ptr<ProgramStart> systemProgramStart() {
    return std::make_unique<SpawnProgramStart>();
}

std::filesystem::path systemPath(const std::u16string& text) {
    return systemBytesOfText(text).value_or(std::string());
}

} // namespace zettori::info
