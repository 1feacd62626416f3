#include "long_work.h"

#include "box_lines.h"
#include "box_pieces.h"
#include "qt_strings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace zettori::ui {

namespace {

// Each insertion costs the document a fixed amount besides its text, so pieces are large: a
// megabyte is some tens of milliseconds of the document's own work. The windows are painted
// about ten times a second.
constexpr std::size_t kPiece = 1 << 20;
constexpr qint64 kPaintEveryMilliseconds = 100;

} // namespace

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

bool fillWithLines(QPlainTextEdit* box, std::initializer_list<std::string_view> files,
                   const std::function<bool()>& stillWanted) {
    QTextDocument* document = box->document();
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor cursor(document);
    QElapsedTimer sincePainted;
    sincePainted.start();
    for (const std::string_view bytes : files) {
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = endOfLinesPiece(bytes, start, kPiece);
            const std::string_view piece = bytes.substr(start, end - start);
            cursor.insertText(writtenText(
                piece.size() + 1, [piece](char16_t* out) { return writeBoxLines(piece, out); }));
            start = end;
            if (sincePainted.hasExpired(kPaintEveryMilliseconds)) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                if (!stillWanted()) {
                    return false;
                }
                sincePainted.restart();
            }
        }
    }
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    box->moveCursor(QTextCursor::Start);
    return true;
}

} // namespace zettori::ui
