#include "long_work.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace zettori::ui {

namespace {

// About a twentieth of a second of the document's own work on this kind of machine.
constexpr qsizetype kPiece = 1 << 18;

// A piece ends after a line break, so that no character is ever split between two pieces.
qsizetype endOfPiece(const QString& text, qsizetype start) {
    if (text.size() - start <= kPiece) {
        return text.size();
    }
    const qsizetype lineEnd = text.lastIndexOf(QLatin1Char('\n'), start + kPiece - 1);
    return lineEnd >= start ? lineEnd + 1 : std::min(text.size(), start + kPiece);
}

} // namespace

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

void fillKeepingPainted(QPlainTextEdit* box, const QString& text) {
    QTextDocument* document = box->document();
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor cursor(document);
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = endOfPiece(text, start);
        cursor.insertText(text.sliced(start, end - start));
        start = end;
        if (start < text.size()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    box->moveCursor(QTextCursor::Start);
}

} // namespace zettori::ui
