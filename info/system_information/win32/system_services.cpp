/*
 * Passes the registry calls on to the ANSI functions of Windows and starts programs with
 * CreateProcessW. Names reach the registry as bytes from Registry::ansiBytes, which is not
 * overridden here, while program paths stay UTF-16 throughout. Status codes are returned
 * unchanged, so 0 means success to GetKeyValue.
 */
#include "system_services.h"

#include <windows.h>

namespace zettori::info {

namespace {

class Advapi32Registry : public Registry {
public:
    long openKey(KeyHandle root, const std::string& keyName, std::uint32_t options,
                 std::uint32_t access, KeyHandle& key) override {
        HKEY opened = nullptr;
        const LONG status =
            RegOpenKeyExA(reinterpret_cast<HKEY>(root), keyName.c_str(), options, access, &opened);
        key = reinterpret_cast<KeyHandle>(opened);
        return status;
    }

    long queryValue(KeyHandle key, const std::string& valueName, std::uint32_t& type,
                    unsigned char* data, std::uint32_t& size) override {
        DWORD valueType = 0;
        // DWORD is a different type from std::uint32_t, so the references cannot be handed over
        // directly; the size goes in as the buffer's capacity and comes back as the data's length.
        DWORD valueSize = size;
        const LONG status = RegQueryValueExA(reinterpret_cast<HKEY>(key), valueName.c_str(),
                                             nullptr, &valueType, data, &valueSize);
        type = valueType;
        size = valueSize;
        return status;
    }

    long closeKey(KeyHandle key) override { return RegCloseKey(reinterpret_cast<HKEY>(key)); }
};

// The path is the application name, so no command line is parsed and spaces need no quoting.
class CreateProcessProgramStart : public ProgramStart {
public:
    bool start(const std::u16string& path) override {
        // wchar_t has 16 bits on Windows, so each unit is copied as it is, surrogates included.
        const std::wstring application(path.begin(), path.end());
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // Without this flag wShowWindow is ignored.
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(application.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process)) {
            return false;
        }
        // Closing both handles does not end the program; kept open, they would hold its process
        // and thread objects until this process ends.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

} // namespace

std::unique_ptr<Registry> systemRegistry() {
    return std::make_unique<Advapi32Registry>();
}

std::unique_ptr<ProgramStart> systemProgramStart() {
    return std::make_unique<CreateProcessProgramStart>();
}

std::filesystem::path systemPath(const std::u16string& text) {
    // A wide string becomes the path without passing through a code page.
    return std::wstring(text.begin(), text.end());
}

} // namespace zettori::info
