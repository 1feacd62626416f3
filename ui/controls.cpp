/*
 * Makes and adjusts ordinary Qt widgets: text boxes and buttons with fixed keyboard behaviour,
 * button fonts shrunk to the width at hand, and backgrounds with text that stays readable on them.
 */
#include "controls.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace zettori::ui {

QPlainTextEdit* makeMultiLineBox(const QString& name, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a dialog an auto-default button would take Enter whenever it has the focus.
    button->setAutoDefault(false);
    return button;
}

void shrinkFontUntil(QWidget* widget, const std::function<bool()>& fits) {
    constexpr qreal kSmallestPoints = 6;
    QFont font = widget->font();
    // Asks fits again after each quarter point and gives up at the floor: 6.2 stays, as 5.95 would
    // be below 6. A font sized in pixels reports -1 points and is left alone.
    while (!fits() && font.pointSizeF() - 0.25 >= kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        widget->setFont(font);
    }
}

void fitButtonTexts(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // Compares with the current width, so the buttons must have been laid out before.
        shrinkFontUntil(button, [button] { return button->sizeHint().width() <= button->width(); });
    }
}

namespace {

// Relative luminance as the contrast ratio of text on its background is reckoned, 0 for black
// and 1 for white.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Black on a background of luminance L contrasts (L + 0.05) / 0.05, white 1.05 / (L + 0.05).
QColor readableTextOn(const QColor& background) {
    const double lightness = luminance(background) + 0.05;
    // Black wins when L/0.05 >= 1.05/L, with L the lightness here, thus L * L >= 0.0525. White
    // gives 1.1025, so black text; black gives 0.0025, so white text.
    return lightness * lightness >= 0.05 * 1.05 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

void paintBackground(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    // An invalid text colour asks for black or white by contrast.
    palette.setColor(QPalette::WindowText, text.isValid() ? text : readableTextOn(background));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace zettori::ui
