/*
 * Resizes and, for right alignment, moves a label from the geometry it had before.
 */
#include "label_fitting.h"

#include <QLabel>

namespace zettori::info {

void fitToText(QLabel* label) {
    const QRect before = label->geometry();
    label->adjustSize();
    if (label->alignment() & Qt::AlignRight) {
        // QRect::right() is left + width - 1, hence the 1: left 10, width 50 gives 59, and a new
        // width of 30 moves left to 30.
        label->move(before.right() - label->width() + 1, before.top());
    }
}

} // namespace zettori::info
