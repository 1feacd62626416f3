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

void setBoxText(QPlainTextEdit* box, QString text) {
    // Taken by value, so that a text handed over is changed in place rather than copied.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setPlainText(text);
}

} // namespace zettori::ui
