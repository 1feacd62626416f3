#include "long_work.h"

#include "box_lines.h"
#include "box_pieces.h"
#include "qt_strings.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace zettori::ui {

namespace {

// About a twentieth of a second of the document's own work on this kind of machine.
constexpr std::size_t kPiece = 1 << 18;

} // namespace

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

void fillWithLines(QPlainTextEdit* box, std::initializer_list<std::string_view> files) {
    QTextDocument* document = box->document();
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor cursor(document);
    for (const std::string_view bytes : files) {
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = endOfLinesPiece(bytes, start, kPiece);
            const std::string_view piece = bytes.substr(start, end - start);
            cursor.insertText(writtenText(
                piece.size() + 1, [piece](char16_t* out) { return writeBoxLines(piece, out); }));
            start = end;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    box->moveCursor(QTextCursor::Start);
}

} // namespace zettori::ui
