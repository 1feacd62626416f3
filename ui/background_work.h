#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace zettori::ui {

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
    // From the delivery as it goes: nothing is posted to it any more.
    void close();

private:
    std::mutex m_mutex;
    Delivery* m_delivery;
};

// Lives on the user-interface thread as a child of the context, so that it goes with it; runs
// deliver once, when the worker says so, and then goes too.
class Delivery : public QObject {
public:
    Delivery(QObject* context, std::function<void()> deliver);
    ~Delivery() override;
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    std::shared_ptr<Mailbox> mailbox() const { return m_mailbox; }
    void deliver();

private:
    std::function<void()> m_deliver;
    std::shared_ptr<Mailbox> m_mailbox;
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
// context: when context is gone before the work ends, done never runs. work is given values (a
// path, bytes) and never reaches a window.
//
// The thread is detached and owns what it uses, so that nothing ever waits for it: the program
// ends while a read or a write hangs, and the system ends the thread with the process. A write is
// then cut short before its file takes the target's place, and the next run removes what it left.
template <typename Work, typename Done>
void runInBackground(QObject* context, Work work, Done done) {
    using Result = std::invoke_result_t<Work&>;
    std::promise<Result> promise;
    auto outcome = std::make_shared<std::future<Result>>(promise.get_future());
    auto* delivery = new detail::Delivery(
        context, [done = std::move(done), outcome]() mutable { done(std::move(*outcome)); });
    try {
        std::thread([work = std::move(work), promise = std::move(promise),
                     mailbox = delivery->mailbox()]() mutable {
            detail::fulfil(promise, work);
            mailbox->post();
        }).detach();
    } catch (...) {
        delete delivery;
        throw;
    }
}

} // namespace zettori::ui
