#include "user_date_format.h"

#include <QtCore/private/qlocale_p.h>
#include <array>
#include <optional>

namespace zettori::test {

namespace {

// LC_ALL outranks LC_TIME: the tests run with LC_ALL set to the Japanese locale, so LANG takes
// its place for everything but the date.
constexpr std::array<const char*, 3> kVariables{"LC_ALL", "LANG", "LC_TIME"};

std::optional<QByteArray> variable(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qgetenv(name);
}

void setVariable(const char* name, const std::optional<QByteArray>& value) {
    if (value) {
        qputenv(name, *value);
    } else {
        qunsetenv(name);
    }
}

// Qt reads the locale settings of the environment once, and again whenever the system locale
// changes: a system locale of our own that comes and goes is such a change.
void readLocaleSettingsAgain() {
    const QSystemLocale passing;
}

} // namespace

struct UserDateFormat::Saved {
    std::array<std::optional<QByteArray>, kVariables.size()> values;
};

UserDateFormat::UserDateFormat(const QString& setting)
    : m_saved(std::make_unique<Saved>()) {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
        m_saved->values[i] = variable(kVariables[i]);
    }
    const std::optional<QByteArray> all = m_saved->values[0];
    setVariable("LANG", all ? all : m_saved->values[1]);
    qunsetenv("LC_ALL");
    qputenv("LC_TIME", setting.toLocal8Bit());
    readLocaleSettingsAgain();
}

UserDateFormat::~UserDateFormat() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
        setVariable(kVariables[i], m_saved->values[i]);
    }
    readLocaleSettingsAgain();
}

} // namespace zettori::test
