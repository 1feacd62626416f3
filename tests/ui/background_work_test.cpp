/*
 * Checks how background work hands over its outcome and how the program's end treats work still
 * running. The work runs on another thread, and a callback receives its result or exception as a
 * future on the thread of the user interface, which has to run its event loop for that. Promises
 * held by the tests keep work hanging until a chosen moment, so the order of events does not
 * depend on how fast a thread is.
 */
#include "background_work.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace zettori::ui;

class BackgroundWorkTest : public QObject {
    Q_OBJECT

private slots:
    void givesTheResultOnTheUserInterfaceThread() {
        QObject context;
        std::optional<std::string> result;
        QThread* deliveredOn = nullptr;
        runInBackground(
            WorkKind::Read, &context,
            [] {
                // The answer names the thread the work ran on: "beside" for any thread but the
                // application's own.
                return std::string(QThread::currentThread() == qApp->thread() ? "here" : "beside");
            },
            [&](std::future<std::string> outcome) {
                deliveredOn = QThread::currentThread();
                result = outcome.get();
            });
        // Delivery needs this thread's event loop, which has not run since the work was started,
        // so even work that has already finished cannot have delivered yet.
        QVERIFY(!result);
        QTRY_VERIFY(result);
        QCOMPARE(*result, std::string("beside"));
        QCOMPARE(deliveredOn, qApp->thread());
    }

    void givesTheWorksException() {
        QObject context;
        QString failure;
        runInBackground(
            WorkKind::Read, &context, [] { throw std::runtime_error("no disk"); },
            [&](std::future<void> outcome) {
                try {
                    // A future of void carries no value, but get() still rethrows what the work
                    // threw.
                    outcome.get();
                    failure = QStringLiteral("none");
                } catch (const std::runtime_error& error) {
                    failure = QString::fromLatin1(error.what());
                }
            });
        QTRY_COMPARE(failure, QStringLiteral("no disk"));
    }

    // The window that asked went away while the work went on: the work ends all the same, and
    // what it gives goes nowhere.
    void dropsTheOutcomeWhenTheContextIsGone() {
        auto* context = new QObject;
        auto release = std::make_shared<std::promise<void>>();
        // Shared with the work, so the promise outlives this method should a check return early.
        auto ended = std::make_shared<std::promise<void>>();
        bool delivered = false;
        runInBackground(
            WorkKind::Read, context,
            [released = release->get_future().share(), ended] {
                released.wait();
                ended->set_value();
                return 1;
            },
            [&delivered](std::future<int>) { delivered = true; });
        // The context is deleted while the work still waits for its release, so the work surely
        // ends after it.
        delete context;
        release->set_value();
        QVERIFY(ended->get_future().wait_for(std::chrono::seconds(10)) ==
                std::future_status::ready);
        // Runs the event loop for a while, so that a delivery queued by mistake would arrive and
        // be seen by the next check.
        QTest::qWait(100);
        QVERIFY(!delivered);
    }

    // The program ends while a write and a read go on: what either gives is dropped, the end
    // waits for the write but not for a read that hangs, as on a file system that does not
    // answer, and says that work still runs.
    void theEndWaitsForWritesAndDropsReads() {
        QObject context;
        auto releaseRead = std::make_shared<std::promise<void>>();
        auto releaseWrite = std::make_shared<std::promise<void>>();
        // Atomic because the worker sets it while this thread reads it.
        std::atomic<bool> written = false;
        int delivered = 0;
        runInBackground(
            WorkKind::Read, &context,
            [hanging = releaseRead->get_future().share()] { hanging.wait(); },
            [&delivered](std::future<void>) { ++delivered; });
        runInBackground(
            WorkKind::Write, &context,
            [slow = releaseWrite->get_future().share(), &written] {
                slow.wait();
                written = true;
            },
            [&delivered](std::future<void>) { ++delivered; });
        QTimer::singleShot(0, [releaseWrite] { releaseWrite->set_value(); });
        QCoreApplication::processEvents();
        QElapsedTimer sinceEnd;
        sinceEnd.start();
        // False because the read still hangs, although the write has ended.
        QVERIFY(!finishWrites(std::chrono::seconds(10)));
        QVERIFY(written);
        // Well below the bound of 10 seconds: the wait stopped with the write instead of using up
        // its time for the read.
        QVERIFY2(sinceEnd.elapsed() < 5000, qPrintable(QString::number(sinceEnd.elapsed())));
        releaseRead->set_value();
        // A bound of zero only asks whether work still runs; it is asked again until the released
        // read has ended.
        QTRY_VERIFY(finishWrites(std::chrono::milliseconds(0)));
        QTest::qWait(100);
        // The context is still alive here, so the outcomes were dropped because of the program's
        // end and not for want of a receiver.
        QCOMPARE(delivered, 0);
    }

    // A write past the bound is not waited for any longer.
    void theEndWaitsForAWriteNoLongerThanTheBound() {
        QObject context;
        auto release = std::make_shared<std::promise<void>>();
        runInBackground(
            WorkKind::Write, &context, [hung = release->get_future().share()] { hung.wait(); },
            [](std::future<void>) {});
        QElapsedTimer sinceEnd;
        sinceEnd.start();
        QVERIFY(!finishWrites(std::chrono::milliseconds(200)));
        // Ten milliseconds under the bound of 200, to allow for timers that round differently.
        QVERIFY(sinceEnd.elapsed() >= 190);
        // Lets the hung write end, so that no work of this test is left running after it.
        release->set_value();
        QTRY_VERIFY(finishWrites(std::chrono::milliseconds(0)));
    }
};

QTEST_MAIN(BackgroundWorkTest)
#include "background_work_test.moc"
