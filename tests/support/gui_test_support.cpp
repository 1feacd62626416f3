/*
 * Stands in for the user in window tests: scripted answers replace dialogs, and input is either
 * sent straight to a widget or queued through the platform's event interface. Each prompt is
 * recorded before its answer is taken from the front of a queue, so tests load answers in the
 * order the questions come. Queued input takes effect only once an event loop runs.
 */
#include "gui_test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace zettori::test {

std::optional<QString> FakePrompts::askSavePath(QWidget*, const QString& startPath,
                                                const QList<ui::FileType>& types) {
    saveDialogStartPaths << startPath;
    saveDialogTypes << types;
    if (savePathAnswers.empty()) {
        return std::nullopt;
    }
    // Both values are copied out before pop_front destroys the entry. A queued empty answer is
    // used up by its cancellation, whereas an empty queue cancels every time.
    const bool cancelled = !savePathAnswers.front().has_value();
    const QString path = savePathAnswers.front().value_or(QString());
    savePathAnswers.pop_front();
    if (cancelled) {
        return std::nullopt;
    }
    return path;
}

bool FakePrompts::askYesNo(QWidget*, const QString& question, Default defaultAnswer) {
    questions << question;
    questionDefaults << defaultAnswer;
    if (yesNoAnswers.empty()) {
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

void FakePrompts::warn(QWidget*, const QString& message) {
    warnings << message;
}

void FakePrompts::tell(QWidget*, const QString& message) {
    notices << message;
}

void typeText(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair goes out as one key event: "a😀" has three units and gives two events,
        // of lengths 1 and 2.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

void closeAsTheWindowSystemDoes(const QWidget* window) {
    QWindowSystemInterface::handleCloseEvent(window->windowHandle());
}

void typeAsTheWindowSystemDoes(const QString& text) {
    for (const QChar character : text) {
        pressAsTheWindowSystemDoes(Qt::Key_unknown, Qt::NoModifier, QString(character));
    }
}

void pressAsTheWindowSystemDoes(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindowSystemInterface::handleKeyEvent(nullptr, type, key, modifiers, text);
    }
}

void whenModalShown(const std::function<void(QWidget*)>& action) {
    // Polling works because a modal box's own event loop keeps timers running while its opener is
    // blocked.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // Stopped before action, which may run an event loop where another timeout would
            // repeat it.
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

void processDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace zettori::test
