#pragma once

#include <string>
#include <string_view>

namespace zettori {

inline constexpr std::u16string_view kApplicationTitle = u"Zettori";

struct Version {
    int major;
    int minor;
    int revision;
};

inline constexpr Version kVersion{ZETTORI_VERSION_MAJOR, ZETTORI_VERSION_MINOR,
                                  ZETTORI_VERSION_REVISION};

// "ﾊﾞｰｼﾞｮﾝ " and the three numbers in decimal: "ﾊﾞｰｼﾞｮﾝ 1.1.0".
std::u16string versionText(Version version = kVersion);

} // namespace zettori
