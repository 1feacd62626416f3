#pragma once

#include <QEventLoop>
#include <functional>
#include <future>
#include <initializer_list>
#include <string_view>
#include <thread>
#include <type_traits>

class QPlainTextEdit;

namespace zettori::ui {

// Shows the busy cursor for as long as it lives.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs work that touches no window on a thread of its own while the windows go on being painted,
// and gives its result or throws its exception. The user's input waits until the work is done,
// so no other handler runs in between.
template <typename Work> std::invoke_result_t<Work> runKeepingPainted(Work work) {
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    auto result = task.get_future();
    QEventLoop loop;
    std::thread worker([&task, &loop] {
        task();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return result.get();
}

// Replaces the whole text of box with the lines of the files' bytes, one file after the other,
// as setPlainText of writeBoxLines of them all would: with the cursor at the start and nothing to
// undo. It goes a piece at a time, decoding each piece only when it goes in, so that the windows
// are painted while a large file goes in and no decoded copy of the whole is ever held. It stops
// when, after the windows were painted, stillWanted says the text is no longer wanted, as when
// the program is ending, and then gives false.
bool fillWithLines(QPlainTextEdit* box, std::initializer_list<std::string_view> files,
                   const std::function<bool()>& stillWanted);

} // namespace zettori::ui
