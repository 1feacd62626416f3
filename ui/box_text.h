#pragma once

#include <QString>

class QPlainTextEdit;

namespace zettori::ui {

// The text of a multi-line box with CR LF between its lines, as files and the document hold it.
QString boxText(const QPlainTextEdit* box);

// Puts a short text into a multi-line box, which shows each line as a line: a line ends at
// CR LF, at a lone CR or at LF, as the box reads them.
void setBoxText(QPlainTextEdit* box, const QString& text);

} // namespace zettori::ui
