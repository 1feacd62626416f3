#pragma once

#include <QObject>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <string>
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
class BoxFilling : public QObject {
public:
    using Files = std::vector<std::shared_ptr<const std::string>>;

    BoxFilling(QPlainTextEdit* box, Files files, std::function<void()> done);
    ~BoxFilling() override;
    BoxFilling(const BoxFilling&) = delete;
    BoxFilling& operator=(const BoxFilling&) = delete;

private:
    void putNextPiece();

    QPlainTextEdit* m_box;
    QTextCursor m_cursor;
    Files m_files;
    std::size_t m_file = 0;
    std::size_t m_start = 0;
    bool m_finished = false;
    std::function<void()> m_done;
};

} // namespace zettori::ui
