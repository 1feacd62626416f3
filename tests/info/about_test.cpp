/*
 * Drives the about box through its real widgets, with fakes in place of the prompts, the registry
 * and the program start, so that a test can read afterwards what the box asked of them. Qt Test
 * calls init before each test function, which empties the shared fakes, so no test depends on the
 * notices or starts of another. The boxes are made on the heap and followed through QPointer,
 * which turns null once a box is destroyed; that is how the tests tell a closed box from an
 * unloaded one.
 */
#include "fake_registry.h"
#include "form1.h"
#include "form2.h"
#include "frm_about.h"
#include "gui_test_support.h"
#include "temporary_directory.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <set>

using namespace zettori;
using namespace zettori::info;

namespace {

// Counts each attempt, failed ones too, and succeeds for one exact path, so a path that still
// carried a terminating NUL would be refused.
class CountingProgramStart : public ProgramStart {
public:
    bool start(const std::u16string& path) override {
        ++starts;
        return path == u"/usr/bin/sysinfo";
    }
    int starts = 0;
};

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private:
    test::FakePrompts prompts;
    test::FakeRegistry registry;
    CountingProgramStart programStart;

    frmAbout* makeAboutBox() {
        return new frmAbout(prompts,
                            {registry, programStart, [](const std::u16string&) { return false; }});
    }
    // The caller has to get rid of the box, by closing it or with delete; the QPointer does not
    // own it.
    QPointer<frmAbout> showAboutBox() {
        QPointer<frmAbout> box = makeAboutBox();
        box->show();
        box->activateWindow();
        return box;
    }
    // Counts by object name over all top-level widgets, hidden ones included, so a box that was
    // closed but not yet destroyed still counts.
    static int aboutBoxesOpen() {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            count += widget->objectName() == QStringLiteral("frmAbout");
        }
        return count;
    }

private slots:
    // Each button of the about box and of the footer window holds its text with the style's
    // margins, in the system's font and in a larger one, as a theme may give.
    void buttonsHoldTheirWholeText() {
        const QFont systemFont = QApplication::font();
        // A failing QVERIFY returns from the function at once, so the guard is what puts the font
        // back for the later tests on that path too.
        const auto restore = qScopeGuard([&systemFont] { QApplication::setFont(systemFont); });
        for (const qreal larger : {0.0, 3.0}) {
            QFont font = systemFont;
            font.setPointSizeF(systemFont.pointSizeF() + larger);
            QApplication::setFont(font);
            // Declared before the windows, so that it is destroyed after the footer window that
            // was given its path.
            const test::TemporaryDirectory directory;
            const std::unique_ptr<QWidget> windows[] = {
                std::unique_ptr<QWidget>(makeAboutBox()),
                std::make_unique<ui::Form2>(directory.path(), prompts)};
            for (const auto& window : windows) {
                window->show();
                QVERIFY(QTest::qWaitForWindowExposed(window.get()));
                for (const QPushButton* button : window->findChildren<QPushButton*>()) {
                    QVERIFY2(button->sizeHint().width() <= button->width(),
                             qPrintable(QStringLiteral("%1 at %2 points more: %3 of %4")
                                            .arg(button->text())
                                            .arg(larger)
                                            .arg(button->sizeHint().width())
                                            .arg(button->width())));
                }
            }
        }
    }

    void init() {
        prompts = test::FakePrompts();
        registry = test::FakeRegistry();
        programStart.starts = 0;
    }

    void showsTitleAndVersion() {
        QPointer<frmAbout> box = showAboutBox();
        QCOMPARE(box->windowTitle(), QStringLiteral("Zettoriのﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("Zettori"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.1.0"));
        QVERIFY(!box->isModal());
        delete box;
    }

    void okEscapeAndCloseBoxUnloadIt() {
        QPointer<frmAbout> box = showAboutBox();
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        // The destruction is deferred, so it has to be carried out here before the pointer can be
        // seen to be null.
        test::processDeferredDeletes();
        QVERIFY(!box);
        box = showAboutBox();
        QTest::keyClick(box, Qt::Key_Escape);
        test::processDeferredDeletes();
        QVERIFY(!box);
        box = showAboutBox();
        box->close();
        test::processDeferredDeletes();
        QVERIFY(!box);
    }

    void systemInformationLeavesTheBoxOpen() {
        QPointer<frmAbout> box = showAboutBox();
        auto* button = box->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
        QTest::mouseClick(button, Qt::LeftButton);
        // The registry is still empty, so the button gives a notice and no start is attempted.
        QCOMPARE(programStart.starts, 0);
        QCOMPARE(prompts.notices,
                 QStringList(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません")));
        QVERIFY(box && box->isVisible());

        // The 17 bytes are the 16 of the path and its terminating NUL; the explicit length keeps
        // the NUL in the string.
        registry.set("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                     {kStringType, std::string("/usr/bin/sysinfo\0", 17)});
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return); // Enter on the button runs its command
        QCOMPARE(programStart.starts, 1);
        // Still the one notice from the first click: the successful start adds none.
        QCOMPARE(prompts.notices.size(), 1);
        test::processDeferredDeletes();
        QVERIFY(box && box->isVisible());
        delete box;
    }

    void versionEntryOpensOneAboutBox() {
        test::TemporaryDirectory directory;
        ui::Form1 form(directory.path(), prompts, [this] { return makeAboutBox(); });
        QAction* version = form.findChild<QAction*>(QStringLiteral("ver"));
        // Triggered twice in a row, so that the second finds the first box still open.
        version->trigger();
        version->trigger();
        QCOMPARE(aboutBoxesOpen(), 1);
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
