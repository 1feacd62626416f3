#include "start_sys_info.h"

#include "text/cp932.h"
#include "text/decimal_text.h"

#include <array>

namespace zettori::info {

namespace {

constexpr std::uint32_t kBufferSize = 1024;

constexpr std::u16string_view kProgramFile = u"\\MSINFO32.EXE";

// The bytes 10 27 00 00 (hexadecimal) give 10000.
std::uint32_t littleEndianNumber(const std::array<unsigned char, kBufferSize>& buffer) {
    return std::uint32_t(buffer[0]) | std::uint32_t(buffer[1]) << 8 |
           std::uint32_t(buffer[2]) << 16 | std::uint32_t(buffer[3]) << 24;
}

// Closes the key on every way out of GetKeyValue, its error included.
class OpenKey {
public:
    OpenKey(Registry& registry, KeyHandle key)
        : m_registry(registry)
        , m_key(key) {}
    ~OpenKey() { m_registry.closeKey(m_key); }
    // A copy would close the same key a second time.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

private:
    Registry& m_registry;
    KeyHandle m_key;
};

} // namespace

std::string Registry::ansiBytes(std::u16string_view text) const {
    return encodeCp932(text).bytes;
}

std::u16string Registry::ansiText(std::string_view bytes) const {
    return decodeCp932(bytes);
}

bool GetKeyValue(Registry& registry, KeyHandle KeyRoot, std::u16string_view KeyName,
                 std::u16string_view SubKeyRef, std::u16string& KeyVal) {
    KeyHandle key = 0;
    if (registry.openKey(KeyRoot, registry.ansiBytes(KeyName), 0, kReadAccess, key) != 0) {
        KeyVal.clear();
        return false;
    }
    // Made only after the open succeeded, so a key that was never opened is not closed.
    const OpenKey open(registry, key);
    // Zeroed, so that a value stored without its terminating zero still ends where its data does,
    // unless it fills all 1024 bytes.
    std::array<unsigned char, kBufferSize> buffer{};
    std::uint32_t type = 0;
    std::uint32_t size = kBufferSize;
    if (registry.queryValue(key, registry.ansiBytes(SubKeyRef), type, buffer.data(), size) != 0) {
        KeyVal.clear();
        return false;
    }
    // The whole buffer is decoded, and the text is cut at its first zero below.
    const std::u16string text = registry.ansiText(
        std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
    const std::size_t end = text.find(u'\0');
    if (end == std::u16string::npos) {
        throw RegistryValueTooLong();
    }
    if (type == kStringType) {
        KeyVal = text.substr(0, end);
    } else if (type == kNumberType) {
        KeyVal = decimalText(littleEndianNumber(buffer));
    }
    return true;
}

bool StartSysInfo(SystemInformationServices services) {
    std::u16string path;
    try {
        if (GetKeyValue(services.registry, kLocalMachine, kProgramPath.key, kProgramPath.value,
                        path)) {
            return services.programStart.start(path);
        }
        if (!GetKeyValue(services.registry, kLocalMachine, kProgramFolder.key, kProgramFolder.value,
                         path)) {
            return false;
        }
        // The folder value says nothing about the file itself, so its presence is checked before
        // the start.
        if (!services.fileExists(path + std::u16string(kProgramFile))) {
            return false;
        }
        path += kProgramFile;
        return services.programStart.start(path);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace zettori::info
