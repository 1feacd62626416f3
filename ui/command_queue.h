#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <memory>

namespace zettori::ui {

class BusyCursor;

// The commands of a window take their turns: one given while the window's work goes on waits,
// and runs once that work and every command before it have ended, once and in the order given.
// The busy cursor shows while work goes on or commands wait.
class CommandQueue : public QObject {
public:
    explicit CommandQueue(QObject* parent);
    ~CommandQueue() override;
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // Runs command now, or after the work and the commands before it.
    void give(std::function<void()> command);
    // Work has begun: what is given now waits until workEnded.
    void workBegan();
    void workEnded();
    bool working() const { return m_working; }
    // The window goes: what waits never runs, and the work is no longer waited for.
    void dropWaiting();

private:
    void runWaiting();
    void showBusyWhileNeeded();

    bool m_working = false;
    std::deque<std::function<void()>> m_waiting;
    std::unique_ptr<BusyCursor> m_busy;
};

} // namespace zettori::ui
