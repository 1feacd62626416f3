/*
 * Drives the splash window through its timer, key presses and a close request, and checks that it
 * deletes itself and reports its unloading once. showSplash sets the counter back to zero and
 * returns a QPointer, which turns null when the window is deleted; the closing tests look for that
 * null and then read the counter.
 */
#include "frm_splash.h"
#include "gui_test_support.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace zettori;
using namespace zettori::info;

class SplashTest : public QObject {
    Q_OBJECT

private:
    int mainWindowsShown = 0;

    QPointer<frmSplash> showSplash() {
        mainWindowsShown = 0;
        QPointer<frmSplash> splash = new frmSplash([this] { ++mainWindowsShown; });
        splash->show();
        return splash;
    }

    // Pending deferred deletes are run first, since the pointer turns null at the deletion, not at
    // the closing.
    void expectGone(QPointer<frmSplash>& splash) {
        test::processDeferredDeletes();
        QVERIFY(!splash);
        QCOMPARE(mainWindowsShown, 1);
    }

private slots:
    void showsTitleAndVersionWithoutAFrame() {
        QPointer<frmSplash> splash = showSplash();
        QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("lblProductName"))->text(),
                 QStringLiteral("Zettori"));
        QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.1.0"));
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash->windowType(), Qt::SplashScreen);
        delete splash;
    }

    void closesWhenItsTimerTicks() {
        QPointer<frmSplash> splash = showSplash();
        QTest::mouseClick(splash, Qt::LeftButton);
        // The click must neither close the splash nor call back; the timer alone ends it after
        // this.
        QVERIFY(splash && mainWindowsShown == 0);
        QTRY_VERIFY_WITH_TIMEOUT(!splash, 3000);
        QCOMPARE(mainWindowsShown, 1);
    }

    void closesAtTheFirstCharacterKey() {
        for (const Qt::Key key :
             {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_A, Qt::Key_5}) {
            QPointer<frmSplash> splash = showSplash();
            QTest::keyClick(splash, key);
            expectGone(splash);
        }
    }

    void keysWithoutACharacterLeaveItToTheTimer() {
        QPointer<frmSplash> splash = showSplash();
        for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Left, Qt::Key_F1}) {
            QTest::keyClick(splash, key);
        }
        QVERIFY(splash && splash->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!splash, 3000);
        QCOMPARE(mainWindowsShown, 1);
    }

    // A key, a tick of the timer and a close request from the system that arrive while the
    // splash is unloading, as they may while showing the main window waits on a box, have no
    // further effect.
    void requestsWhileUnloadingShowTheMainWindowOnce() {
        mainWindowsShown = 0;
        QPointer<frmSplash> splash;
        // The lambda captures splash by reference, because the pointer is assigned after the
        // lambda is made.
        splash = new frmSplash([&] {
            // Requests are sent from the first call alone. A second call would be counted without
            // sending more, so it would show as 2 in expectGone instead of recursing.
            if (++mainWindowsShown == 1) {
                QTest::keyClick(splash, Qt::Key_A);
                QMetaObject::invokeMethod(splash->findChild<QTimer*>(QStringLiteral("Timer1")),
                                          "timeout");
                QCloseEvent request;
                // sendEvent delivers at once, so the splash handles the request while still inside
                // its callback, and the event may live on the stack.
                QCoreApplication::sendEvent(splash, &request);
            }
        });
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QTest::keyClick(splash, Qt::Key_A);
        QTest::qWait(50);
        expectGone(splash);
    }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
