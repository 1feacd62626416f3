#pragma once

#include "form1.h"
#include "gui_test_support.h"
#include "temporary_directory.h"

#include <QDate>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace zettori::test {

// What every window test starts from: a fresh folder for the program's files, prompts that
// answer in the user's place, and the ways the tests find and work the windows.
class WindowTest {
protected:
    // Call from the test's init() and cleanup().
    void startFresh();
    void tidyUp();

    // The main window on the test's folder (or on folder), shown; its version entry makes
    // makeAboutBox's window, when given.
    ui::Form1* openMainWindow(ui::Form1::AboutBoxFactory makeAboutBox = {});
    ui::Form1* openMainWindow(const std::filesystem::path& folder,
                              ui::Form1::AboutBoxFactory makeAboutBox = {});

    // The window's control of that name; a test that asks for one the window lacks fails there,
    // with the name, in every build.
    template <typename T> static T* control(const QWidget* window, const QString& name) {
        auto* found = window->findChild<T*>(name);
        if (!found) {
            failForMissingControl(name);
        }
        return found;
    }
    [[noreturn]] static void failForMissingControl(const QString& name);
    // Waits until the windows' work beside them is done: while it goes on they show the busy
    // cursor.
    static void waitForWork();
    static QWidget* topLevel(const QString& name);
    static int topLevelCount(const QString& name);
    // The user's acts, each done with what it started on worker threads.
    static void press(const QWidget* window, const QString& button);
    static void trigger(const QWidget* window, const QString& action);

    // Runs the application's own event loop: start begins some work, and end ends the program as
    // soon as underWay says the work is going on. Gives how many milliseconds the program took
    // to end after end, or -1 when the work was never under way or the program did not end
    // within seconds.
    static qint64 millisecondsToEnd(const std::function<void()>& start,
                                    const std::function<bool()>& underWay,
                                    const std::function<void()>& end);

    // The main window's parts and acts.
    QLineEdit* field(int number) const; // text1 to text9
    QComboBox* comboBox(const char* name) const;
    QPlainTextEdit* commentBox() const;
    QPlainTextEdit* editingBox() const;
    void preview() const;
    QString editingText() const;
    std::string hedDat() const;

    // The windows read today's date from this clock, or the day a test fixes in it; a test
    // expects the date they wrote from the last day it gave, in the format they wrote it in, so
    // that no test races midnight or assumes a format.
    QDate fixedDay;
    QDate lastDay;
    ui::Clock clock();
    QString dateText() const;
    std::string dateBytes() const;

    std::unique_ptr<TemporaryDirectory> directory;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<ui::Form1> mainWindow;
};

} // namespace zettori::test
