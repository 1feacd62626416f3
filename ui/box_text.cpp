#include "box_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace zettori::ui {

QString boxText(const QPlainTextEdit* box) {
    // The raw text keeps no-break spaces, which toPlainText would turn into spaces; its line
    // breaks are paragraph separators, and Shift+Enter gives a line separator.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void setBoxText(QPlainTextEdit* box, const QString& text) {
    box->setPlainText(text);
}

} // namespace zettori::ui
