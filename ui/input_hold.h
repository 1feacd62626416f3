#pragma once

#include <QObject>
#include <deque>
#include <memory>

class QEvent;
class QPlainTextEdit;

namespace zettori::ui {

namespace detail {

// The typing that waits while any hold lives, in its order, and its giving back. It belongs to
// the application object, so that holds of several windows keep one order between them.
class HeldInput : public QObject {
    Q_OBJECT

public:
    static HeldInput& ofApplication();
    ~HeldInput() override;

    void hold();
    void release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HeldInput(QObject* application);
    void watch(bool on);
    void giveNext();

    int m_holds = 0;
    bool m_watching = false;
    bool m_giving = false;
    std::deque<std::unique_ptr<QEvent>> m_held;
};

} // namespace detail

// While it lives, nothing typed reaches any control, and box takes no edit: keys and the text an
// input method commits wait, and when the last hold goes they are given back in their order as
// if typed then, each to the control that has the focus when it is given, so that a Tab moves
// on and the keys after it go where it went, and access keys and Enter do what they do then.
// Whoever owns it deletes it before the box.
class InputHold {
public:
    explicit InputHold(QPlainTextEdit* box);
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

private:
    QPlainTextEdit* m_box;
    bool m_wasReadOnly;
};

} // namespace zettori::ui
