/*
 * Joins the three version numbers with dots behind a fixed label in half-width katakana.
 */
#include "documents/program_identity.h"

#include "text/decimal_text.h"

namespace zettori {

std::u16string versionText(Version version) {
    return u"ﾊﾞｰｼﾞｮﾝ " + decimalText(version.major) + u"." + decimalText(version.minor) + u"." +
           decimalText(version.revision);
}

} // namespace zettori
