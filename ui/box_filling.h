#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

namespace zettori::ui {

// Replaces the whole text of box with the lines of the files' bytes, one file after the other,
// as setPlainText of writeBoxLines of them all would: with the cursor at the start and nothing to
// undo, and then runs done. It goes a piece at a time between the events, decoding each piece
// only when it goes in, so that the windows are painted while a large file goes in and no decoded
// copy of the whole is ever held. Deleting the filling stops it: the box keeps what went in and
// has its undo back. Whoever owns it deletes it before the box, and keeps the box from edits
// meanwhile (InputHold).
//
// The last file may be one read on a worker thread a piece at a time, and its lines decoded there:
// the box keeps its text until the first piece is read, then shows the files before it and the
// lines read so far at once, and takes the rest as it is read, reading ahead only a piece, so that
// the first screen shows at once on a file of any size and its bytes are never held whole. A view
// scrolled to the end of what is in stays at the end as more goes in. When the reading fails the
// box is left empty, so that no part of the file ever stands for the whole, and done is told why.
class BoxFilling : public QObject {
public:
    using Files = std::vector<std::shared_ptr<const std::string>>;
    // Gives the next size bytes of a file, fewer only at its end and none once it has ended;
    // runs on a worker thread, one piece at a time, and throws what the reading throws.
    using ReadPiece = std::function<std::string(std::size_t size)>;
    // Told at the end: nothing, or why the file could not be read.
    using Done = std::function<void(std::exception_ptr failure)>;

    // The most bytes of files a box can take: its document counts its characters, one more than
    // its text's, in an int, and no byte gives more than one but for a file's last line end.
    static constexpr std::uint64_t kMostBytes = std::numeric_limits<int>::max() - 8;

    BoxFilling(QPlainTextEdit* box, Files files, Done done);
    BoxFilling(QPlainTextEdit* box, Files files, ReadPiece readLast, Done done);
    ~BoxFilling() override;
    BoxFilling(const BoxFilling&) = delete;
    BoxFilling& operator=(const BoxFilling&) = delete;

private:
    // The lines of a piece of the last file as the box takes them, decoded on a worker thread,
    // and the bytes the piece was read from.
    struct ReadLines {
        QString lines;
        std::size_t bytes = 0;
        bool ended = false;
    };
    // The last file's reading, used by one work at a time: the bytes read after its last whole
    // line wait for the rest of their line.
    struct LastFile {
        ReadPiece read;
        std::string unended;
        ReadLines nextLines(std::size_t size);
    };

    void startFilling();
    void readNextPiece(std::size_t size);
    void pieceRead(std::future<ReadLines> read);
    void readAheadWhenRoom();
    void putPieces();
    bool allIn() const;
    void putNextPiecesSoon();
    void finish(std::exception_ptr failure);

    QPlainTextEdit* m_box;
    // The document the box had before, until the first piece of the new one is shown.
    std::unique_ptr<QTextDocument> m_previous;
    QTextCursor m_cursor;
    Files m_files;
    std::size_t m_file = 0;
    std::size_t m_start = 0;
    std::shared_ptr<LastFile> m_lastFile;
    std::deque<ReadLines> m_readLines;
    bool m_reading = false;
    bool m_readEnded = false;
    bool m_filling = false;
    bool m_piecesDue = false;
    bool m_finished = false;
    Done m_done;
};

} // namespace zettori::ui
