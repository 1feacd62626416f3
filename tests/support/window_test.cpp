#include "window_test.h"

#include "box_text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace zettori::test {

void WindowTest::startFresh() {
    directory = std::make_unique<TemporaryDirectory>();
    prompts = std::make_unique<FakePrompts>();
}

void WindowTest::tidyUp() {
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
    mainWindow = std::make_unique<ui::Form1>(folder, *prompts, std::move(makeAboutBox));
    mainWindow->show();
    if (!QTest::qWaitForWindowExposed(mainWindow.get())) {
        qWarning("the main window was never shown");
    }
    return mainWindow.get();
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
}

void WindowTest::trigger(const QWidget* window, const QString& action) {
    control<QAction>(window, action)->trigger();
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

} // namespace zettori::test
