#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zettori::info {

using KeyHandle = std::uintptr_t;

inline constexpr KeyHandle kLocalMachine = 0x80000002; // HKEY_LOCAL_MACHINE
inline constexpr std::uint32_t kReadAccess = 0x20019;  // KEY_READ
inline constexpr std::uint32_t kStringType = 1;        // REG_SZ
inline constexpr std::uint32_t kNumberType = 4;        // REG_DWORD
inline constexpr long kNotFound = 2;                   // ERROR_FILE_NOT_FOUND

// The three registry calls the system-information launcher reads through, in their ANSI forms;
// each answers the system's status, 0 for success.
class Registry {
public:
    virtual ~Registry() = default;

    virtual long openKey(KeyHandle root, const std::string& keyName, std::uint32_t options,
                         std::uint32_t access, KeyHandle& key) = 0;
    // size holds the buffer's size on entry and the size of the value's data on return.
    virtual long queryValue(KeyHandle key, const std::string& valueName, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) = 0;
    virtual long closeKey(KeyHandle key) = 0;

    // Names and values travel in the registry's ANSI code page, which on the systems the
    // program is made for is code page 932.
    virtual std::string ansiBytes(std::u16string_view text) const;
    virtual std::u16string ansiText(std::string_view bytes) const;
};

} // namespace zettori::info
