#include "byte_difference.h"
#include "files/content_digest.h"
#include "files/in_place_save_record.h"
#include "files/platform/file_error.h"
#include "qt_strings.h"
#include "start_up.h"
#include "window_test.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <chrono>

using namespace zettori;
using namespace zettori::app;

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
        // The footer window makes the footer file on a worker thread.
        QTRY_COMPARE(directory->names(), std::set<std::string>({".other.dat.1.tmp", "fot.dat"}));
        trigger(main, QStringLiteral("ver"));
        QWidget* about = topLevel(QStringLiteral("frmAbout"));
        QVERIFY(about && about->isVisible());
        QVERIFY(prompts->saidNothing());
    }

    // Saves of files of two names that an earlier run began and did not end: once the main
    // window shows, one box tells which file has its old content again, and where the old content
    // of one that is gone since is.
    void savesCutShortAreRepairedAndTold() {
        directory->write("doc.txt", "new cont");
        std::filesystem::create_hard_link(*directory / "doc.txt", *directory / "other.txt");
        std::error_code ignored;
        const platform::FileIdentity doc =
            platform::inspectFile(*directory / "doc.txt", ignored).identity;
        for (const char* name : {"doc.txt", "gone.txt"}) {
            const std::string number = std::to_string(name[0]);
            const std::string backup = std::string(".") + name + "." + number + ".bak";
            const InPlaceSave save{*directory / name,
                                   *directory / (std::string(".") + name + "." + number + ".tmp"),
                                   *directory / backup,
                                   3,
                                   doc,
                                   blockDigests("new")};
            for (const auto& [file, bytes] : {std::pair{backup, std::string("old content")},
                                              {".unfinished-save." + number, recordBytes(save)}}) {
                directory->write(file, bytes);
                std::filesystem::permissions(*directory / file,
                                             std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_write);
            }
        }
        StartUp startUp(directory->path(), *prompts);
        startUp.begin();
        QVERIFY(prompts->saidNothing());
        QTest::keyClick(topLevel(QStringLiteral("frmSplash")), Qt::Key_Space);
        QTRY_COMPARE(prompts->warnings.size(), 1);

        const auto shown = [this](const char* name) {
            return QDir::toNativeSeparators(ui::fromPath(*directory / name));
        };
        QCOMPARE(prompts->warnings.front(),
                 QStringLiteral("保存が途中で終わったため、次のファイルを保存の前の内容に戻しま"
                                "した。\n「%1」\n\n保存が途中で終わった次のファイルは、保存の前の"
                                "内容に戻せませんでした。保存の前の内容は、それぞれに書いた場所に"
                                "あります。\n「%2」\n  保存の前の内容: 「%3」\n  %4")
                     .arg(shown("doc.txt"), shown("gone.txt"), shown(".gone.txt.103.bak"),
                          ui::toQString(reasonText(
                              std::make_error_code(std::errc::no_such_file_or_directory)))));
        COMPARE_BYTES(directory->read("other.txt"), std::string("old content"));
        QCOMPARE(directory->names(),
                 std::set<std::string>({".gone.txt.103.bak", "doc.txt", "fot.dat", "other.txt"}));
    }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
