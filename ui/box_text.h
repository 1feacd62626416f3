#pragma once

#include <QString>

class QPlainTextEdit;

namespace zettori::ui {

// The text of a multi-line box with CR LF between its lines, as files and the document hold it.
QString boxText(const QPlainTextEdit* box);

// Puts a text with CR LF line ends into a multi-line box, which shows each line as a line.
void setBoxText(QPlainTextEdit* box, QString text);

} // namespace zettori::ui
