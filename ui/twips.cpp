/*
 * Converts twips to pixels at a widget's logical resolution, across and down separately, and lays
 * out a form's controls from a table.
 */
#include "twips.h"

#include <QWidget>
#include <QtMath>

namespace zettori::ui {

int twipsToPixels(int twips, qreal dotsPerInch) {
    // At 96 dots per inch 100 twips give 6.67, rounded to 7.
    return qRound(twips * dotsPerInch / 1440.0);
}

QSize twipsToSize(const QWidget* widget, int width, int height) {
    return {twipsToPixels(width, widget->logicalDpiX()),
            twipsToPixels(height, widget->logicalDpiY())};
}

void placeControls(QWidget* form, std::span<const ControlPlacement> placements) {
    const qreal dpiX = form->logicalDpiX();
    const qreal dpiY = form->logicalDpiY();
    for (const ControlPlacement& placement : placements) {
        // The search reaches nested children too, while setGeometry counts from the control's own
        // parent.
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(placement.name));
        Q_ASSERT_X(control, "placeControls", placement.name);
        control->setGeometry(
            twipsToPixels(placement.left, dpiX), twipsToPixels(placement.top, dpiY),
            twipsToPixels(placement.width, dpiX), twipsToPixels(placement.height, dpiY));
    }
}

} // namespace zettori::ui
