/*
 * Centres a window by the size it has at the call, so a later resize leaves it off centre.
 */
#include "window_placement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace zettori::ui {

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                         screen->availableGeometry())
                         .topLeft());
    }
}

} // namespace zettori::ui
