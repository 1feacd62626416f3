#include "background_work.h"

namespace zettori::ui::detail {

void Mailbox::post() {
    const std::lock_guard lock(m_mutex);
    if (m_delivery) {
        QMetaObject::invokeMethod(
            m_delivery, [delivery = m_delivery] { delivery->deliver(); }, Qt::QueuedConnection);
    }
}

void Mailbox::close() {
    const std::lock_guard lock(m_mutex);
    m_delivery = nullptr;
}

Delivery::Delivery(QObject* context, std::function<void()> deliver)
    : QObject(context)
    , m_deliver(std::move(deliver))
    , m_mailbox(std::make_shared<Mailbox>(this)) {}

// A call the worker posted before this point is taken back with the object's other events.
Delivery::~Delivery() {
    m_mailbox->close();
}

void Delivery::deliver() {
    const std::function<void()> deliver = std::move(m_deliver);
    deleteLater();
    deliver();
}

} // namespace zettori::ui::detail
