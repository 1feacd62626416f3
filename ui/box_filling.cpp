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
// Reading and decoding are much faster than the document's taking, so one piece read ahead
// keeps it fed.
constexpr std::size_t kRead = kPiece;

bool scrolledToTheEnd(const QScrollBar* bar) {
    return bar->maximum() > 0 && bar->value() == bar->maximum();
}

} // namespace

BoxFilling::BoxFilling(QPlainTextEdit* box, Files files, Done done)
    : BoxFilling(box, std::move(files), ReadPiece(), std::move(done)) {}

BoxFilling::BoxFilling(QPlainTextEdit* box, Files files, ReadPiece readLast, Done done)
    : m_box(box)
    , m_files(std::move(files))
    , m_done(std::move(done)) {
    if (readLast) {
        m_lastFile = std::make_shared<LastFile>(LastFile{std::move(readLast), {}});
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

// The bytes waiting for the rest of their line hold no line end but perhaps a CR as their last.
BoxFilling::ReadLines BoxFilling::LastFile::nextLines(std::size_t size) {
    const std::size_t searchFrom = unended.empty() ? 0 : unended.size() - 1;
    const std::string piece = read(size);
    unended += piece;
    ReadLines read{{}, piece.size(), piece.size() < size};
    const std::string_view bytes = unended;
    const std::size_t whole = endOfWholeLines(bytes.substr(searchFrom));
    const std::size_t end = read.ended ? bytes.size() : whole == 0 ? 0 : searchFrom + whole;
    const std::string_view lines = bytes.substr(0, end);
    read.lines =
        writtenText(lines.size() + 1, [lines](char16_t* out) { return writeBoxLines(lines, out); });
    unended.erase(0, end);
    return read;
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
        WorkKind::Read, this, [file = m_lastFile, size] { return file->nextLines(size); },
        [this](std::future<ReadLines> read) { pieceRead(std::move(read)); });
}

// The first piece goes in at once with the files before it, so that the first screen is painted
// as soon as it is read; the next is read meanwhile.
void BoxFilling::pieceRead(std::future<ReadLines> read) {
    m_reading = false;
    try {
        m_readLines.push_back(read.get());
    } catch (...) {
        finish(std::current_exception());
        return;
    }
    m_readEnded = m_readLines.back().ended;
    if (m_readLines.back().lines.isEmpty()) {
        m_readLines.pop_back();
    }
    readAheadWhenRoom();
    if (!m_filling) {
        startFilling();
        putPieces();
    } else if (!m_piecesDue) {
        putPieces();
    }
}

// The next piece is read while the one before it goes in.
void BoxFilling::readAheadWhenRoom() {
    if (m_lastFile && !m_reading && !m_readEnded && m_readLines.empty()) {
        readNextPiece(kRead);
    }
}

// About a piece's worth of lines, from one file or more, then the windows' turn.
void BoxFilling::putPieces() {
    m_piecesDue = false;
    QScrollBar* bar = m_box->verticalScrollBar();
    const bool followTheEnd = scrolledToTheEnd(bar);
    for (std::size_t room = kPiece; room > 0;) {
        while (m_file < m_files.size() && m_start == m_files[m_file]->size()) {
            ++m_file;
            m_start = 0;
        }
        if (m_file < m_files.size()) {
            const std::string_view bytes = *m_files[m_file];
            const std::size_t end = endOfLinesPiece(bytes, m_start, room);
            const std::string_view lines = bytes.substr(m_start, end - m_start);
            m_cursor.insertText(writtenText(
                lines.size() + 1, [lines](char16_t* out) { return writeBoxLines(lines, out); }));
            m_start = end;
            room -= std::min(room, lines.size());
        } else if (!m_readLines.empty()) {
            const ReadLines read = std::move(m_readLines.front());
            m_readLines.pop_front();
            readAheadWhenRoom();
            m_cursor.insertText(read.lines);
            room -= std::min(room, read.bytes);
        } else {
            break;
        }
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
    if (m_file < m_files.size() || !m_readLines.empty()) {
        putNextPiecesSoon();
    }
}

bool BoxFilling::allIn() const {
    return m_file == m_files.size() && m_readLines.empty() &&
           (!m_lastFile || (m_readEnded && !m_reading));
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
    m_readLines.clear();
    m_lastFile.reset();
    const Done done = std::move(m_done);
    done(failure);
}

} // namespace zettori::ui
