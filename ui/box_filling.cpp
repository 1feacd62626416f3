#include "box_filling.h"

#include "box_lines.h"
#include "box_pieces.h"
#include "qt_strings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

namespace zettori::ui {

namespace {

// Each insertion costs the document a fixed amount besides its text, so pieces are large: a
// megabyte is some tens of milliseconds of the document's own work, after which the windows are
// painted and the other events handled.
constexpr std::size_t kPiece = 1 << 20;

bool isTyping(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

BoxFilling::BoxFilling(QPlainTextEdit* box, Files files, std::function<void()> done)
    : m_box(box)
    , m_files(std::move(files))
    , m_wasReadOnly(box->isReadOnly())
    , m_done(std::move(done)) {
    QTextDocument* document = box->document();
    document->setUndoRedoEnabled(false);
    document->clear();
    m_cursor = QTextCursor(document);
    box->setReadOnly(true);
    box->installEventFilter(this);
    QTimer::singleShot(0, this, &BoxFilling::putNextPiece);
}

BoxFilling::~BoxFilling() {
    if (!m_finished) {
        giveTheBoxBack();
    }
}

bool BoxFilling::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && isTyping(event)) {
        m_heldInput.emplace_back(event->clone());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void BoxFilling::putNextPiece() {
    while (m_file < m_files.size() && m_start == m_files[m_file]->size()) {
        ++m_file;
        m_start = 0;
    }
    if (m_file == m_files.size()) {
        m_finished = true;
        m_box->document()->setModified(false);
        giveTheBoxBack();
        m_box->moveCursor(QTextCursor::Start);
        for (std::unique_ptr<QEvent>& input : m_heldInput) {
            QCoreApplication::postEvent(m_box, input.release());
        }
        m_heldInput.clear();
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

void BoxFilling::giveTheBoxBack() {
    m_box->removeEventFilter(this);
    m_box->setReadOnly(m_wasReadOnly);
    m_box->document()->setUndoRedoEnabled(true);
}

} // namespace zettori::ui
