#pragma once

#include <QEventLoop>
#include <QString>
#include <future>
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

// Replaces the whole text of box as setPlainText does, with the cursor at the start and nothing
// to undo, but a piece at a time, so that the windows are painted while a large text goes in.
// Line breaks are "\n", as writeBoxLines gives them.
void fillKeepingPainted(QPlainTextEdit* box, const QString& text);

} // namespace zettori::ui
