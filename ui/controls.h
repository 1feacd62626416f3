#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zettori::ui {

// A multi-line box with both scroll bars: lines do not wrap, and Tab moves on to the next control.
QPlainTextEdit* makeMultiLineBox(const QString& name, QWidget* parent);

// A push button that Enter does not press unless it has the focus.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);

// Makes the font of widget, and of the children that take it, smaller in steps of a quarter point
// until fits says that what it shows fits, as a theme's larger font or a wider one may not; a
// font of six points is the smallest it gives.
void shrinkFontUntil(QWidget* widget, const std::function<bool()>& fits);

// The text of every push button of window within the button, with the style's margins around it.
void fitButtonTexts(QWidget* window);

// Fills widget's background with a colour of its own and draws its text, and that of the children
// that fix none of their own, in text or, when none is given, in black or white, whichever reads
// better on it: a theme's text colour, light in a dark theme, could be unreadable there.
void paintBackground(QWidget* widget, const QColor& background, const QColor& text = {});

} // namespace zettori::ui
