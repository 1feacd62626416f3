#include "user_date_format.h"

#include <stdexcept>
#include <string>
#include <windows.h>

namespace zettori::test {

struct UserDateFormat::Saved {
    std::wstring format;
};

namespace {

// As the region settings set it, so that a running program sees it at once too.
bool setShortDateFormat(const wchar_t* format) {
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, format);
}

} // namespace

UserDateFormat::UserDateFormat(const QString& setting)
    : m_saved(std::make_unique<Saved>()) {
    wchar_t old[80] = {};
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, old, 80)) {
        throw std::runtime_error("GetLocaleInfoW gave no short date format");
    }
    m_saved->format = old;
    if (!setShortDateFormat(reinterpret_cast<const wchar_t*>(setting.utf16()))) {
        throw std::runtime_error("SetLocaleInfoW refused the short date format " +
                                 setting.toStdString());
    }
}

UserDateFormat::~UserDateFormat() {
    setShortDateFormat(m_saved->format.c_str());
}

} // namespace zettori::test
