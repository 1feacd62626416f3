/*
 * A widget filled with one colour serves as the line; placeTwips sets its extent in pixels.
 */
#include "line_control.h"

#include "accessible_interfaces.h"
#include "twips.h"

#include <QPainter>

namespace zettori::ui {

LineControl::LineControl(const QString& name, Colour colour, QWidget* parent)
    : QWidget(parent)
    , m_colour(std::move(colour)) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    installAccessibleInterfaces();
}

void LineControl::placeTwips(int x1, int x2, int y) {
    const int left = twipsToPixels(x1, logicalDpiX());
    // The + 1 takes in the end pixel: at 96 dpi, x1 = 120 and x2 = 1560 give 8 and 104, a width of
    // 97.
    setGeometry(left, twipsToPixels(y, logicalDpiY()), twipsToPixels(x2, logicalDpiX()) - left + 1,
                1);
}

void LineControl::paintEvent(QPaintEvent*) {
    // A palette role is looked up at each painting, so the line follows a changed palette.
    const QColor colour = std::holds_alternative<QColor>(m_colour)
                              ? std::get<QColor>(m_colour)
                              : palette().color(std::get<QPalette::ColorRole>(m_colour));
    QPainter(this).fillRect(rect(), colour);
}

} // namespace zettori::ui
