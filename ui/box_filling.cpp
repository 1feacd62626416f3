#include "box_filling.h"

#include "qt_strings.h"
#include "text/box_lines.h"
#include "text/box_pieces.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

namespace zettori::ui {

namespace {

// Each insertion costs the document a fixed amount besides its text, so pieces are large: a
// megabyte is some tens of milliseconds of the document's own work, after which the windows are
// painted and the other events handled.
constexpr std::size_t kPiece = 1 << 20;

} // namespace

BoxFilling::BoxFilling(QPlainTextEdit* box, Files files, std::function<void()> done)
    : m_box(box)
    , m_files(std::move(files))
    , m_done(std::move(done)) {
    QTextDocument* document = box->document();
    document->setUndoRedoEnabled(false);
    document->clear();
    m_cursor = QTextCursor(document);
    QTimer::singleShot(0, this, &BoxFilling::putNextPiece);
}

BoxFilling::~BoxFilling() {
    if (!m_finished) {
        m_box->document()->setUndoRedoEnabled(true);
    }
}

void BoxFilling::putNextPiece() {
    while (m_file < m_files.size() && m_start == m_files[m_file]->size()) {
        ++m_file;
        m_start = 0;
    }
    if (m_file == m_files.size()) {
        m_finished = true;
        m_box->document()->setUndoRedoEnabled(true);
        m_box->document()->setModified(false);
        m_box->moveCursor(QTextCursor::Start);
        m_files.clear();
        std::function<void()> done = std::move(m_done);
        done();
        return;
    }
    const std::string_view bytes = *m_files[m_file];
    const std::size_t end = endOfLinesPiece(bytes, m_start, kPiece);
    const std::string_view piece = bytes.substr(m_start, end - m_start);
    m_cursor.insertText(writtenText(piece.size() + 1,
                                    [piece](char16_t* out) { return writeBoxLines(piece, out); }));
    m_start = end;
    QTimer::singleShot(0, this, &BoxFilling::putNextPiece);
}

} // namespace zettori::ui
