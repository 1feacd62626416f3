#include "box_filling.h"

#include "background_work.h"
#include "qt_strings.h"
#include "text/box_lines.h"
#include "text/box_pieces.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace zettori::ui {

namespace {

// Each insertion costs the document a fixed amount besides its text, so pieces are large: a
// megabyte is some tens of milliseconds of the document's own work, after which the windows are
// painted and the other events handled.
constexpr std::size_t kPiece = 1 << 20;
// The first piece read holds far more lines than any screen shows, and is read at once.
constexpr std::size_t kFirstRead = 1 << 16;
// Reading is much faster than the document's taking, so one piece read ahead keeps it fed.
constexpr std::size_t kRead = 2 << 20;

bool scrolledToTheEnd(const QScrollBar* bar) {
    return bar->maximum() > 0 && bar->value() == bar->maximum();
}

} // namespace

BoxFilling::BoxFilling(QPlainTextEdit* box, Files files, Done done)
    : BoxFilling(box, std::move(files), ReadPiece(), std::move(done)) {}

BoxFilling::BoxFilling(QPlainTextEdit* box, Files files, ReadPiece readLast, Done done)
    : m_box(box)
    , m_files(std::move(files))
    , m_readLast(std::move(readLast))
    , m_done(std::move(done)) {
    if (m_readLast) {
        readNextPiece(kFirstRead);
    } else {
        startFilling();
        putNextPiecesSoon();
    }
}

BoxFilling::~BoxFilling() {
    if (m_filling && !m_finished) {
        m_box->document()->setUndoRedoEnabled(true);
    }
}

// The box takes a new document of the same settings; the one it had goes once the first piece is
// on the screen, since freeing a large text takes longer than the first screen.
void BoxFilling::startFilling() {
    m_filling = true;
    QTextDocument* previous = m_box->document();
    auto* document = new QTextDocument(m_box);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setDefaultFont(previous->defaultFont());
    document->setDefaultTextOption(previous->defaultTextOption());
    document->setDocumentMargin(previous->documentMargin());
    document->setUndoRedoEnabled(false);
    previous->setParent(nullptr);
    m_previous.reset(previous);
    m_box->setDocument(document);
    m_cursor = QTextCursor(document);
}

void BoxFilling::readNextPiece(std::size_t size) {
    m_reading = true;
    runInBackground(
        WorkKind::Read, this, [read = m_readLast, size] { return read(size); },
        [this, size](std::future<std::string> read) { pieceRead(std::move(read), size); });
}

// The first piece goes in at once with the files before it, so that the first screen is painted
// as soon as it is read; the next is read meanwhile.
void BoxFilling::pieceRead(std::future<std::string> read, std::size_t size) {
    m_reading = false;
    std::string piece;
    try {
        piece = read.get();
    } catch (...) {
        finish(std::current_exception());
        return;
    }
    m_readEnded = piece.size() < size;
    m_read.erase(0, m_readTaken);
    m_readTaken = 0;
    m_read += piece;
    readAheadWhenRoom();
    if (!m_filling) {
        startFilling();
        putPieces();
    } else if (!m_piecesDue) {
        putPieces();
    }
}

// Also beyond that while no whole line is read yet, as in a file of very long lines.
void BoxFilling::readAheadWhenRoom() {
    if (m_readLast && !m_reading && !m_readEnded &&
        (m_read.size() - m_readTaken < kRead || readLines().empty())) {
        readNextPiece(kRead);
    }
}

// About a piece's worth of lines, from one file or more, then the windows' turn.
void BoxFilling::putPieces() {
    m_piecesDue = false;
    QScrollBar* bar = m_box->verticalScrollBar();
    const bool followTheEnd = scrolledToTheEnd(bar);
    for (std::size_t room = kPiece; room > 0;) {
        const std::string_view lines = nextLines(room);
        if (lines.empty()) {
            break;
        }
        m_cursor.insertText(writtenText(
            lines.size() + 1, [lines](char16_t* out) { return writeBoxLines(lines, out); }));
        room -= std::min(room, lines.size());
    }
    if (followTheEnd) {
        bar->setValue(bar->maximum());
    }
    if (m_previous) {
        m_box->viewport()->repaint();
        m_previous.reset();
    }
    if (allIn()) {
        finish(nullptr);
        return;
    }
    readAheadWhenRoom();
    if (m_file < m_files.size() || !readLines().empty()) {
        putNextPiecesSoon();
    }
}

// The next lines to go in, taken from what waits; nothing while the next file's lines wait for
// their reading.
std::string_view BoxFilling::nextLines(std::size_t room) {
    while (m_file < m_files.size() && m_start == m_files[m_file]->size()) {
        ++m_file;
        m_start = 0;
    }
    if (m_file < m_files.size()) {
        const std::string_view bytes = *m_files[m_file];
        const std::size_t end = endOfLinesPiece(bytes, m_start, room);
        const std::string_view lines = bytes.substr(m_start, end - m_start);
        m_start = end;
        return lines;
    }
    const std::string_view read = readLines();
    const std::string_view lines = read.substr(0, endOfLinesPiece(read, 0, room));
    m_readTaken += lines.size();
    return lines;
}

// The lines of the last file that are read and can go in: all of what is read once the file has
// ended, before that its whole lines.
std::string_view BoxFilling::readLines() const {
    const std::string_view read = std::string_view(m_read).substr(m_readTaken);
    return m_readEnded ? read : read.substr(0, endOfWholeLines(read));
}

bool BoxFilling::allIn() const {
    return m_file == m_files.size() &&
           (!m_readLast || (m_readEnded && m_readTaken == m_read.size()));
}

void BoxFilling::putNextPiecesSoon() {
    m_piecesDue = true;
    QTimer::singleShot(0, this, &BoxFilling::putPieces);
}

// The cursor goes to the start without moving the view, which may have been scrolled meanwhile.
void BoxFilling::finish(std::exception_ptr failure) {
    m_finished = true;
    if (m_filling) {
        QTextDocument* document = m_box->document();
        if (failure) {
            document->clear();
        }
        document->setUndoRedoEnabled(true);
        document->setModified(false);
        const int top = m_box->verticalScrollBar()->value();
        const int left = m_box->horizontalScrollBar()->value();
        m_box->moveCursor(QTextCursor::Start);
        m_box->verticalScrollBar()->setValue(top);
        m_box->horizontalScrollBar()->setValue(left);
    }
    m_files.clear();
    m_read = std::string();
    m_readLast = ReadPiece();
    const Done done = std::move(m_done);
    done(failure);
}

} // namespace zettori::ui
