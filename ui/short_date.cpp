/*
 * Formats a date by the system's locale, not Qt's default one.
 */
#include "short_date.h"

#include <QLocale>

namespace zettori::ui {

QString shortDateText(QDate date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace zettori::ui
