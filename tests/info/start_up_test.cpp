#include "start_up.h"
#include "window_test.h"

#include <QAction>
#include <QTest>
#include <chrono>

using namespace zettori;
using namespace zettori::info;

class StartUpTest : public QObject, test::WindowTest {
    Q_OBJECT

private slots:
    void init() { startFresh(); }
    void cleanup() { tidyUp(); }

    // The program starts with the splash window alone; its unloading shows the main window on
    // the program's folder, whose version entry opens the about box.
    void splashHandsOverToTheMainWindow() {
        const auto anHourAgo =
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const char* name : {".hed.dat.1234.tmp", ".fot.dat.56789.tmp", ".other.dat.1.tmp"}) {
            directory->write(name, "left by a save cut short");
            std::filesystem::last_write_time(*directory / name, anHourAgo);
        }
        StartUp startUp(directory->path(), *prompts);
        startUp.begin();
        QWidget* splash = topLevel(QStringLiteral("frmSplash"));
        QVERIFY(splash && splash->isVisible());
        QVERIFY(!topLevel(QStringLiteral("Form1")));
        QTest::keyClick(splash, Qt::Key_Space);
        test::processDeferredDeletes();
        QVERIFY(!topLevel(QStringLiteral("frmSplash")));
        QWidget* main = topLevel(QStringLiteral("Form1"));
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->windowTitle(), QStringLiteral("Zettori"));
        // The footer window makes the footer file beside the windows.
        QTRY_COMPARE(directory->names(), std::set<std::string>({".other.dat.1.tmp", "fot.dat"}));
        trigger(main, QStringLiteral("ver"));
        QWidget* about = topLevel(QStringLiteral("frmAbout"));
        QVERIFY(about && about->isVisible());
        QVERIFY(prompts->saidNothing());
    }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
