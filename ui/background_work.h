#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace zettori::ui {

// What a piece of work is to the end of the program: a read is dropped at once, a write the user
// began finishes first.
enum class WorkKind { Read, Write };

namespace detail {

class Delivery;

// Where a worker leaves word that its result is ready. It outlives both sides: the worker holds
// it after the context is gone, and the delivery after the worker has ended.
class Mailbox {
public:
    explicit Mailbox(Delivery* delivery)
        : m_delivery(delivery) {}

    // From the worker: asks the delivery, when it is still there, to run on its own thread.
    void post();
    // From the delivery as it goes, or as the program ends: nothing is delivered any more.
    void close();
    bool isClosed();

private:
    std::mutex m_mutex;
    Delivery* m_delivery;
};

// Lives on the user-interface thread as a child of the context, so that it goes with it; runs
// deliver once, when the worker says so and its mailbox is open, and then goes too.
class Delivery : public QObject {
    Q_OBJECT

public:
    Delivery(QObject* context, std::function<void()> deliver);
    ~Delivery() override;
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    std::shared_ptr<Mailbox> mailbox() const { return m_mailbox; }
    Q_INVOKABLE void deliver();

private:
    std::function<void()> m_deliver;
    std::shared_ptr<Mailbox> m_mailbox;
    int m_round;
};

// Every worker the application has started and not yet joined, with what each is to the end.
// It belongs to the application object and goes with it, joining its workers, so that none of
// them runs while the program's statics are destroyed.
class Workers : public QObject {
    Q_OBJECT

public:
    // The application's own, made with its first work.
    static Workers& ofApplication();
    ~Workers() override;

    void start(WorkKind kind, std::shared_ptr<Mailbox> mailbox, std::function<void()> body);
    // How many times the program has been ended: a delivery made before the last end is late.
    int round() const { return m_round; }
    void dropLateResults();
    bool finishWrites(std::chrono::milliseconds bound);

private:
    struct Worker {
        WorkKind kind;
        std::shared_ptr<Mailbox> mailbox;
        bool ended = false;
        std::thread thread;
    };

    explicit Workers(QObject* application);
    void joinEnded();

    int m_round = 0;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::list<Worker> m_workers;
};

template <typename Result, typename Work> void fulfil(std::promise<Result>& promise, Work& work) {
    try {
        if constexpr (std::is_void_v<Result>) {
            work();
            promise.set_value();
        } else {
            promise.set_value(work());
        }
    } catch (...) {
        promise.set_exception(std::current_exception());
    }
}

} // namespace detail

// Runs work on a thread of its own and gives its outcome to done on the user-interface thread,
// as a ready future whose get() gives the result or throws the work's exception. done is bound to
// context: when context is gone before the work ends, or the program ends first, done never runs.
// work is given values (a path, bytes) and never reaches a window.
template <typename Work, typename Done>
void runInBackground(WorkKind kind, QObject* context, Work work, Done done) {
    using Result = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<std::promise<Result>>();
    auto outcome = std::make_shared<std::future<Result>>(promise->get_future());
    auto* delivery = new detail::Delivery(
        context, [done = std::move(done), outcome]() mutable { done(std::move(*outcome)); });
    const std::shared_ptr<detail::Mailbox> mailbox = delivery->mailbox();
    try {
        detail::Workers::ofApplication().start(
            kind, mailbox, [work = std::move(work), promise, mailbox]() mutable {
                detail::fulfil(*promise, work);
                mailbox->post();
            });
    } catch (...) {
        delete delivery;
        throw;
    }
}

// The program ends: no outcome of the work now in flight is given any more, to any window.
void dropLateResults();

// The program ends, as above, and waits until every write in flight has ended, or bound has passed;
// true when no work runs any more, so that the program may end as usual. A read that hangs, or a
// write past the bound, is for the caller to cut short by ending the process without destroying its
// statics.
bool finishWrites(std::chrono::milliseconds bound);

} // namespace zettori::ui
