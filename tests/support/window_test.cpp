/*
 * Gives window tests their surroundings and their ways to work the windows. Setting up makes the
 * folder and the prompts that a main window is then opened on, so it has to come before opening.
 * Pressing, triggering and previewing look a control up by object name, act on it, then wait until
 * the busy cursor is gone, so a test can check results straight afterwards. The clock handed to
 * the window records the day it gives, and the expected date text and bytes are derived from that
 * record.
 */
#include "window_test.h"

#include "box_text.h"
#include "qt_strings.h"
#include "text/cp932.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace zettori::test {

void WindowTest::startFresh() {
    directory = std::make_unique<TemporaryDirectory>();
    prompts = std::make_unique<FakePrompts>();
    // An invalid day means that none is fixed, so the clock falls back to the current date.
    fixedDay = QDate();
    lastDay = QDate();
}

void WindowTest::tidyUp() {
    // The window goes first because it was given a reference to the prompts and works in the
    // folder; deletions it deferred run while both still exist.
    mainWindow.reset();
    processDeferredDeletes();
    prompts.reset();
    directory.reset();
}

ui::Form1* WindowTest::openMainWindow(ui::Form1::AboutBoxFactory makeAboutBox) {
    return openMainWindow(directory->path(), std::move(makeAboutBox));
}

ui::Form1* WindowTest::openMainWindow(const std::filesystem::path& folder,
                                      ui::Form1::AboutBoxFactory makeAboutBox) {
    // The new window is built before the assignment destroys the one held until then, so for a
    // moment both exist.
    mainWindow = std::make_unique<ui::Form1>(folder, *prompts, std::move(makeAboutBox), clock());
    mainWindow->show();
    if (!QTest::qWaitForWindowExposed(mainWindow.get())) {
        qWarning("the main window was never shown");
    }
    return mainWindow.get();
}

void WindowTest::failForMissingControl(const QString& name) {
    const QByteArray message = "the window has no control named " + name.toUtf8();
    QTest::qFail(message.constData(), __FILE__, __LINE__);
    // qFail only records the failure and returns; the throw is what keeps the caller from going on
    // with a null control.
    throw std::logic_error(message.constData());
}

void WindowTest::waitForWork() {
    if (!QTest::qWaitFor([] { return !QApplication::overrideCursor(); }, 60000)) {
        QTest::qFail("the windows' work never ended", __FILE__, __LINE__);
    }
}

qint64 WindowTest::millisecondsToEnd(const std::function<void()>& start,
                                     const std::function<bool()>& underWay,
                                     const std::function<void()>& end) {
    QElapsedTimer sinceEnd;
    QTimer watch;
    // Polls about every millisecond once start has returned; stopping the timer first makes end
    // run only once.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (underWay()) {
            watch.stop();
            sinceEnd.start();
            end();
        }
    });
    QTimer::singleShot(0, &watch, [&] {
        start();
        watch.start(1);
    });
    // Bound to watch, like the start, so a timeout still pending when this method returns is
    // dropped with it and cannot end a later event loop.
    QTimer::singleShot(10000, &watch, [] { QCoreApplication::exit(1); });
    const int status = QApplication::exec();
    // The timer is valid only if end was reached, so a program that exits with 0 before the work
    // was seen under way also gives -1.
    return status == 0 && sinceEnd.isValid() ? sinceEnd.elapsed() : -1;
}

QWidget* WindowTest::topLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) {
            return widget;
        }
    }
    return nullptr;
}

int WindowTest::topLevelCount(const QString& name) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->objectName() == name;
    }
    return count;
}

void WindowTest::press(const QWidget* window, const QString& button) {
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    waitForWork();
}

void WindowTest::trigger(const QWidget* window, const QString& action) {
    control<QAction>(window, action)->trigger();
    waitForWork();
}

QLineEdit* WindowTest::field(int number) const {
    return control<QLineEdit>(mainWindow.get(), QStringLiteral("text%1").arg(number));
}

QComboBox* WindowTest::comboBox(const char* name) const {
    return control<QComboBox>(mainWindow.get(), QString::fromLatin1(name));
}

QPlainTextEdit* WindowTest::commentBox() const {
    return control<QPlainTextEdit>(mainWindow.get(), QStringLiteral("text10"));
}

QPlainTextEdit* WindowTest::editingBox() const {
    return control<QPlainTextEdit>(mainWindow.get(), QStringLiteral("text11"));
}

void WindowTest::preview() const {
    press(mainWindow.get(), QStringLiteral("look"));
}

QString WindowTest::editingText() const {
    return ui::boxText(editingBox());
}

std::string WindowTest::hedDat() const {
    return directory->read("hed.dat");
}

ui::Clock WindowTest::clock() {
    return [this] {
        lastDay = fixedDay.isValid() ? fixedDay : QDate::currentDate();
        return lastDay;
    };
}

QString WindowTest::dateText() const {
    return ui::shortDateText(lastDay);
}

std::string WindowTest::dateBytes() const {
    return encodeCp932(ui::viewOf(dateText())).bytes;
}

} // namespace zettori::test
