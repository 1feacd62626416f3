#include "files/temporary_names.h"

#include "text/utf16.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace zettori {

namespace {

constexpr std::size_t kLongestNumber = 10; // the decimal digits of a 32-bit number
constexpr std::string_view kSeparator = ".";

NativeName native(std::string_view ascii) {
    return NativeName(ascii.begin(), ascii.end());
}

NativeName suffixOf(SideFileKind kind) {
    return native(kind == SideFileKind::Temporary ? ".tmp" : ".bak");
}

// A unit that continues a character begun before it: a UTF-8 continuation byte or the second
// half of a surrogate pair.
bool continuesCharacter(NativeName::value_type unit) {
    if constexpr (sizeof(unit) == 1) {
        return (static_cast<unsigned char>(unit) & 0xC0) == 0x80;
    } else {
        return isLowSurrogate(static_cast<char16_t>(unit));
    }
}

// ".", the target's name as far as it fits, and "."; the number and the suffix follow.
NativeName prefixOf(const NativeName& targetName, std::size_t longestName) {
    // Both suffixes are as long.
    const std::size_t frame =
        2 * kSeparator.size() + kLongestNumber + suffixOf(SideFileKind::Temporary).size();
    std::size_t kept = std::min(targetName.size(), longestName - std::min(longestName, frame));
    while (kept > 0 && kept < targetName.size() && continuesCharacter(targetName[kept])) {
        --kept;
    }
    return native(kSeparator) + targetName.substr(0, kept) + native(kSeparator);
}

bool isDigit(NativeName::value_type unit) {
    return unit >= '0' && unit <= '9';
}

} // namespace

NativeName sideFileName(SideFileKind kind, const NativeName& targetName, std::uint32_t number,
                        std::size_t longestName) {
    return prefixOf(targetName, longestName) + native(std::to_string(number)) + suffixOf(kind);
}

bool isSideFileName(SideFileKind kind, const NativeName& name, const NativeName& targetName,
                    std::size_t longestName) {
    const NativeName prefix = prefixOf(targetName, longestName);
    const NativeName suffix = suffixOf(kind);
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return false;
    }
    const auto number = std::basic_string_view<NativeName::value_type>(name).substr(
        prefix.size(), name.size() - prefix.size() - suffix.size());
    return number.size() <= kLongestNumber && std::all_of(number.begin(), number.end(), isDigit);
}

bool isTemporaryFileName(const NativeName& name, const NativeName& targetName,
                         std::size_t longestName) {
    return isSideFileName(SideFileKind::Temporary, name, targetName, longestName);
}

} // namespace zettori
