#include "input_hold.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

// Qt's own way of giving a key to the shortcuts before the control that has the focus, as the
// window system's keys are given; QtTest's key events go through it too.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace zettori::ui {

namespace {

bool isTyping(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// A key pressed is a shortcut's when one takes it, as the window system's keys are.
bool takenByAShortcut(QObject* focus, const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    return qt_sendShortcutOverrideEvent(focus, static_cast<ulong>(key->timestamp()), key->key(),
                                        key->modifiers(), key->text(), key->isAutoRepeat(),
                                        static_cast<ushort>(key->count()));
}

// Where the window system would give typing now: an open menu takes it, or else the control that
// has the focus.
QObject* typingTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup;
    }
    return QGuiApplication::focusObject();
}

} // namespace

namespace detail {

HeldInput& HeldInput::ofApplication() {
    QCoreApplication* application = QCoreApplication::instance();
    auto* held = application->findChild<HeldInput*>(QString(), Qt::FindDirectChildrenOnly);
    return held ? *held : *new HeldInput(application);
}

HeldInput::HeldInput(QObject* application)
    : QObject(application) {}

HeldInput::~HeldInput() = default;

void HeldInput::hold() {
    ++m_holds;
    watch(true);
}

void HeldInput::release() {
    if (--m_holds > 0) {
        return;
    }
    if (m_held.empty()) {
        watch(false);
    } else {
        QTimer::singleShot(0, this, &HeldInput::giveNext);
    }
}

void HeldInput::watch(bool on) {
    if (on && !m_watching) {
        QCoreApplication::instance()->installEventFilter(this);
    } else if (!on && m_watching) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    m_watching = on;
}

// What the user types while held typing is still being given back waits behind it. An override
// is answered as taken, so that no shortcut acts now and its key comes to be held.
bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    if (m_giving || !isTyping(event)) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
    } else {
        m_held.emplace_back(event->clone());
    }
    return true;
}

// One event a turn of the event loop, so that what each one sets going (a focus moved, a window
// shown) is done before the next is given. A hold begun meanwhile keeps the rest.
void HeldInput::giveNext() {
    if (m_holds > 0) {
        return;
    }
    if (m_held.empty()) {
        watch(false);
        return;
    }
    const std::unique_ptr<QEvent> event = std::move(m_held.front());
    m_held.pop_front();
    if (QObject* target = typingTarget()) {
        m_giving = true;
        if (!takenByAShortcut(target, event.get())) {
            QCoreApplication::sendEvent(target, event.get());
        }
        m_giving = false;
    }
    QTimer::singleShot(0, this, &HeldInput::giveNext);
}

} // namespace detail

InputHold::InputHold(QPlainTextEdit* box)
    : m_box(box)
    , m_wasReadOnly(box->isReadOnly()) {
    box->setReadOnly(true);
    detail::HeldInput::ofApplication().hold();
}

InputHold::~InputHold() {
    m_box->setReadOnly(m_wasReadOnly);
    detail::HeldInput::ofApplication().release();
}

} // namespace zettori::ui
