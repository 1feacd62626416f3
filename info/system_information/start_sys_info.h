#pragma once

#include "program_start.h"
#include "registry.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zettori::info {

struct RegistryLookup {
    std::u16string_view key;
    std::u16string_view value;
};
// The full path of the system-information program.
inline constexpr RegistryLookup kProgramPath{u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", u"PATH"};
// The folder that holds MSINFO32.EXE.
inline constexpr RegistryLookup kProgramFolder{u"SOFTWARE\\Microsoft\\Shared Tools Location",
                                               u"MSINFO"};

// A registry value that filled the whole buffer without a terminating zero byte.
class RegistryValueTooLong : public std::runtime_error {
public:
    RegistryValueTooLong()
        : std::runtime_error("registry value longer than its buffer") {}
};

// Reads one value below KeyRoot as text into KeyVal. False, with KeyVal emptied, when the key or
// the value cannot be read; KeyVal keeps its text for value types other than string and number.
// Throws RegistryValueTooLong.
bool GetKeyValue(Registry& registry, KeyHandle KeyRoot, std::u16string_view KeyName,
                 std::u16string_view SubKeyRef, std::u16string& KeyVal);

struct SystemInformationServices {
    Registry& registry;
    ProgramStart& programStart;
    std::function<bool(const std::u16string& path)> fileExists;
};

// Finds the system-information program through the registry and starts it; false when it cannot
// be found or started, and the caller tells the user so.
bool StartSysInfo(SystemInformationServices services);

} // namespace zettori::info
