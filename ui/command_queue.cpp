#include "command_queue.h"

#include "busy_cursor.h"

#include <QTimer>

namespace zettori::ui {

CommandQueue::CommandQueue(QObject* parent)
    : QObject(parent) {}

CommandQueue::~CommandQueue() = default;

void CommandQueue::give(std::function<void()> command) {
    if (!m_working && m_waiting.empty()) {
        command();
        return;
    }
    m_waiting.push_back(std::move(command));
    showBusyWhileNeeded();
}

void CommandQueue::workBegan() {
    m_working = true;
    showBusyWhileNeeded();
}

// The next command runs from the event loop, after what the work's end set going (the keys held
// meanwhile among it) has had its turn.
void CommandQueue::workEnded() {
    m_working = false;
    if (!m_waiting.empty()) {
        QTimer::singleShot(0, this, &CommandQueue::runWaiting);
    }
    showBusyWhileNeeded();
}

void CommandQueue::dropWaiting() {
    m_waiting.clear();
    m_working = false;
    showBusyWhileNeeded();
}

void CommandQueue::runWaiting() {
    while (!m_working && !m_waiting.empty()) {
        const std::function<void()> command = std::move(m_waiting.front());
        m_waiting.pop_front();
        command();
    }
    showBusyWhileNeeded();
}

void CommandQueue::showBusyWhileNeeded() {
    if (m_working || !m_waiting.empty()) {
        if (!m_busy) {
            m_busy = std::make_unique<BusyCursor>();
        }
    } else {
        m_busy.reset();
    }
}

} // namespace zettori::ui
