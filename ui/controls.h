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

// Fills widget's background with a colour of its own and, when given, draws its text in another.
void paintBackground(QWidget* widget, const QColor& background, const QColor& text = {});

} // namespace zettori::ui
