#pragma once

#include <QString>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zettori::ui {

// A multi-line box with both scroll bars: lines do not wrap, and Tab moves on to the next control.
QPlainTextEdit* makeMultiLineBox(const QString& name, QWidget* parent);

// A push button that Enter does not press unless it has the focus.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);

} // namespace zettori::ui
