#pragma once

#include <QObject>
#include <memory>
#include <vector>

class QEvent;
class QPlainTextEdit;

namespace zettori::ui {

// While it lives, box takes no edit: keys typed into it wait, and reach it in their order when
// the hold goes, so that what the user typed while the box was being filled is not lost. Whoever
// owns it deletes it before the box.
class InputHold : public QObject {
public:
    explicit InputHold(QPlainTextEdit* box);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_box;
    bool m_wasReadOnly;
    std::vector<std::unique_ptr<QEvent>> m_held;
};

} // namespace zettori::ui
