#pragma once

#include <QColor>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zettori::ui {

// A multi-line box with both scroll bars: lines do not wrap, and Tab moves on to the next control.
QPlainTextEdit* makeMultiLineBox(const QString& name, QWidget* parent);

// A push button that Enter does not press unless it has the focus.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);

// Fills widget's background with a colour of its own and draws its text, and that of the children
// that fix none of their own, in text or, when none is given, in black or white, whichever reads
// better on it: a theme's text colour, light in a dark theme, could be unreadable there.
void paintBackground(QWidget* widget, const QColor& background, const QColor& text = {});

} // namespace zettori::ui
