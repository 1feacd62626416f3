#include "background_work.h"

#include <QObject>
#include <QTest>
#include <QThread>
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
            &context,
            [] {
                return std::string(QThread::currentThread() == qApp->thread() ? "here" : "beside");
            },
            [&](std::future<std::string> outcome) {
                deliveredOn = QThread::currentThread();
                result = outcome.get();
            });
        QVERIFY(!result);
        QTRY_VERIFY(result);
        QCOMPARE(*result, std::string("beside"));
        QCOMPARE(deliveredOn, qApp->thread());
    }

    void givesTheWorksException() {
        QObject context;
        QString failure;
        runInBackground(
            &context, [] { throw std::runtime_error("no disk"); },
            [&](std::future<void> outcome) {
                try {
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
        auto ended = std::make_shared<std::promise<void>>();
        bool delivered = false;
        runInBackground(
            context,
            [released = release->get_future().share(), ended] {
                released.wait();
                ended->set_value();
                return 1;
            },
            [&delivered](std::future<int>) { delivered = true; });
        delete context;
        release->set_value();
        QVERIFY(ended->get_future().wait_for(std::chrono::seconds(10)) ==
                std::future_status::ready);
        QTest::qWait(100);
        QVERIFY(!delivered);
    }

    // Work that never ends, as a read from a file system that hangs: this test program still
    // ends when its tests are done, since nothing waits for the work.
    void theEndNeverWaitsForWork() {
        QObject context;
        auto never = std::make_shared<std::promise<void>>();
        runInBackground(
            &context, [hanging = never->get_future().share(), never] { hanging.wait(); },
            [](std::future<void>) {});
    }
};

QTEST_MAIN(BackgroundWorkTest)
#include "background_work_test.moc"
