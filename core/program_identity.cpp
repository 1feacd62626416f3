/*
 * Formats a version as text for display.
 */
#include "program_identity.h"

namespace zettori {

namespace {

std::u16string decimal(int number) {
    const std::string digits = std::to_string(number);
    // Digits and the minus sign are ASCII, so each char widens to one UTF-16 unit.
    return {digits.begin(), digits.end()};
}

} // namespace

std::u16string versionText(Version version) {
    return u"ﾊﾞｰｼﾞｮﾝ " + decimal(version.major) + u"." + decimal(version.minor) + u"." +
           decimal(version.revision);
}

} // namespace zettori
