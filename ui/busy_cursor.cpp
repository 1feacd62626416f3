/*
 * Pushes a wait cursor onto Qt's application-wide stack and pops it again.
 */
#include "busy_cursor.h"

#include <QApplication>

namespace zettori::ui {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace zettori::ui
