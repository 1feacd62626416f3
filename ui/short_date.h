#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace zettori::ui {

// Where the header's date comes from: the system's clock, or a day that a test fixes.
using Clock = std::function<QDate()>;

// The date as the user's short date text, asked of the system each time, so that a format changed
// in the region settings counts from the next preview: on Windows the short date format the user
// set, elsewhere that of the locale LC_TIME names.
QString shortDateText(QDate date);

} // namespace zettori::ui
