#pragma once

#include <QObject>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QEvent;
class QPlainTextEdit;

namespace zettori::ui {

// Replaces the whole text of box with the lines of the files' bytes, one file after the other,
// as setPlainText of writeBoxLines of them all would: with the cursor at the start and nothing to
// undo, and then runs done. It goes a piece at a time between the events, decoding each piece
// only when it goes in, so that the windows are painted while a large file goes in and no decoded
// copy of the whole is ever held. Meanwhile the box takes no edit: keys typed into it wait and
// reach it once it is full. Deleting the filling stops it: the box keeps what went in, takes
// edits again and has its undo back. Whoever owns it deletes it before the box.
class BoxFilling : public QObject {
public:
    using Files = std::vector<std::shared_ptr<const std::string>>;

    BoxFilling(QPlainTextEdit* box, Files files, std::function<void()> done);
    ~BoxFilling() override;
    BoxFilling(const BoxFilling&) = delete;
    BoxFilling& operator=(const BoxFilling&) = delete;

    bool finished() const { return m_finished; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void putNextPiece();
    void giveTheBoxBack();

    QPlainTextEdit* m_box;
    QTextCursor m_cursor;
    Files m_files;
    std::size_t m_file = 0;
    std::size_t m_start = 0;
    bool m_wasReadOnly;
    bool m_finished = false;
    std::vector<std::unique_ptr<QEvent>> m_heldInput;
    std::function<void()> m_done;
};

} // namespace zettori::ui
