#include "background_work.h"

#include <QCoreApplication>
#include <algorithm>

namespace zettori::ui {

namespace detail {

// By name, so that the call carries nothing the worker made but Qt's own event.
void Mailbox::post() {
    const std::lock_guard lock(m_mutex);
    if (m_delivery) {
        QMetaObject::invokeMethod(m_delivery, "deliver", Qt::QueuedConnection);
    }
}

void Mailbox::close() {
    const std::lock_guard lock(m_mutex);
    m_delivery = nullptr;
}

bool Mailbox::isClosed() {
    const std::lock_guard lock(m_mutex);
    return m_delivery == nullptr;
}

Delivery::Delivery(QObject* context, std::function<void()> deliver)
    : QObject(context)
    , m_deliver(std::move(deliver))
    , m_mailbox(std::make_shared<Mailbox>(this))
    , m_round(Workers::ofApplication().round()) {}

// A call the worker posted before this point is taken back with the object's other events.
Delivery::~Delivery() {
    m_mailbox->close();
}

// A call posted before the program's end was told is still in the queue then, and its worker
// may have been joined since.
void Delivery::deliver() {
    if (m_mailbox->isClosed() || m_round != Workers::ofApplication().round()) {
        deleteLater();
        return;
    }
    const std::function<void()> deliver = std::move(m_deliver);
    deleteLater();
    deliver();
}

Workers& Workers::ofApplication() {
    QCoreApplication* application = QCoreApplication::instance();
    auto* workers = application->findChild<Workers*>(QString(), Qt::FindDirectChildrenOnly);
    return workers ? *workers : *new Workers(application);
}

Workers::Workers(QObject* application)
    : QObject(application) {}

Workers::~Workers() {
    dropLateResults();
    for (Worker& worker : m_workers) {
        worker.thread.join();
    }
}

void Workers::start(WorkKind kind, std::shared_ptr<Mailbox> mailbox, std::function<void()> body) {
    joinEnded();
    const std::lock_guard lock(m_mutex);
    Worker& worker = m_workers.emplace_back(Worker{kind, std::move(mailbox), false, {}});
    try {
        worker.thread = std::thread([this, &worker, body = std::move(body)] {
            body();
            const std::lock_guard ending(m_mutex);
            worker.ended = true;
            m_ended.notify_all();
        });
    } catch (...) {
        m_workers.pop_back();
        throw;
    }
}

// Only this thread removes workers, so a worker found ended is joined outside the lock.
void Workers::joinEnded() {
    std::list<Worker> ended;
    {
        const std::lock_guard lock(m_mutex);
        for (auto worker = m_workers.begin(); worker != m_workers.end();) {
            const auto next = std::next(worker);
            if (worker->ended) {
                ended.splice(ended.end(), m_workers, worker);
            }
            worker = next;
        }
    }
    for (Worker& worker : ended) {
        worker.thread.join();
    }
}

void Workers::dropLateResults() {
    ++m_round;
    const std::lock_guard lock(m_mutex);
    for (Worker& worker : m_workers) {
        worker.mailbox->close();
    }
}

bool Workers::finishWrites(std::chrono::milliseconds bound) {
    dropLateResults();
    std::unique_lock lock(m_mutex);
    const auto ended = [](const Worker& worker) { return worker.ended; };
    m_ended.wait_for(lock, bound, [this, ended] {
        return std::all_of(m_workers.begin(), m_workers.end(), [ended](const Worker& worker) {
            return worker.kind != WorkKind::Write || ended(worker);
        });
    });
    return std::all_of(m_workers.begin(), m_workers.end(), ended);
}

} // namespace detail

void dropLateResults() {
    detail::Workers::ofApplication().dropLateResults();
}

bool finishWrites(std::chrono::milliseconds bound) {
    return detail::Workers::ofApplication().finishWrites(bound);
}

} // namespace zettori::ui
