/*
 * An event filter keeps copies of the typing events from the box, and the destructor posts them
 * back to it.
 */
#include "input_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>

namespace zettori::ui {

namespace {

bool isTyping(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

InputHold::InputHold(QPlainTextEdit* box)
    : m_box(box)
    , m_wasReadOnly(box->isReadOnly()) {
    box->setReadOnly(true);
    box->installEventFilter(this);
}

InputHold::~InputHold() {
    // The filter goes before the keys are posted, or it could hold them again.
    m_box->removeEventFilter(this);
    m_box->setReadOnly(m_wasReadOnly);
    for (std::unique_ptr<QEvent>& typed : m_held) {
        QCoreApplication::postEvent(m_box, typed.release());
    }
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && isTyping(event)) {
        // Qt keeps ownership of the event and may destroy it after this call, so a clone is held.
        m_held.emplace_back(event->clone());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zettori::ui
