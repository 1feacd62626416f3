#include "box_text.h"
#include "byte_difference.h"
#include "form2.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <optional>

using namespace zettori;
using namespace zettori::ui;

class Form2Test : public QObject, test::WindowTest {
    Q_OBJECT

private:
    static QPlainTextEdit* editor(const QWidget* window) {
        return control<QPlainTextEdit>(window, QStringLiteral("Text1"));
    }
    // Null while no footer window exists, which the tests use to tell a destroyed window from a
    // hidden one.
    static QWidget* footerWindow() { return topLevel(QStringLiteral("Form2")); }
    // Some megabytes of lines, which the editor takes in several pieces.
    static std::string largeFooter() {
        std::string footer;
        // Each line is 78 letters plus CR LF, 80 bytes, so the loop ends at exactly 20,971,520
        // bytes after 262,144 lines. The character counts checked below rely on this fixed line
        // length.
        while (footer.size() < (20u << 20)) {
            footer += std::string(78, 'x') + "\r\n";
        }
        return footer;
    }

private slots:
    // Qt Test calls this before every test function and cleanup() after it, so no test sees the
    // file or answers of another.
    void init() { startFresh(); }
    void cleanup() { tidyUp(); }

    void loadingReadsTheFileAndStaysHidden() {
        directory->write("fot.dat", "\x88\xEA\x8D\x73\x96\xDA\r\n\xB6\xC5\r\n");
        Form2 window(directory->path(), *prompts);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("フッダー"));
        window.show();
        waitForWork();
        // The line end that closes the file does not show as an empty last line: two lines ended
        // by CR LF come back with a single CR LF between them.
        QCOMPARE(boxText(editor(&window)), QStringLiteral("一行目\r\nｶﾅ"));
        const QPoint screenCentre = window.screen()->availableGeometry().center();
        QVERIFY((window.frameGeometry().center() - screenCentre).manhattanLength() < 40);
    }

    // After OK, as after any button, the window comes back with the focus in the text: the
    // focus it gets when it is made active.
    void showsWithTheFocusInTheText() {
        openMainWindow();
        for (const char* button : {"Command1", "Command2"}) {
            trigger(mainWindow.get(), QStringLiteral("settei"));
            waitForWork();
            QWidget* window = footerWindow();
            QCOMPARE(window->focusWidget(), editor(window));
            auto* pressed = control<QPushButton>(window, QString::fromLatin1(button));
            pressed->setFocus();
            QTest::keyClick(pressed, Qt::Key_Space);
            QTRY_VERIFY(!window->isVisible());
            test::processDeferredDeletes();
        }
        trigger(mainWindow.get(), QStringLiteral("settei"));
        waitForWork();
        QCOMPARE(footerWindow()->focusWidget(), editor(footerWindow()));
    }

    void okSavesAndHidesKeepingTheText() {
        QPointer<Form2> window = new Form2(directory->path(), *prompts);
        window->show();
        waitForWork();
        editor(window)->setFocus();
        test::typeText(editor(window), QStringLiteral("署名"));
        press(window, QStringLiteral("Command1"));
        COMPARE_BYTES(directory->read("fot.dat"), std::string("\x8F\x90\x96\xBC\r\n"));
        QVERIFY(window && !window->isVisible());
        window->show();
        waitForWork();
        press(window, QStringLiteral("Command1"));
        COMPARE_BYTES(directory->read("fot.dat"), std::string("\x8F\x90\x96\xBC\r\n"));
        delete window;
    }

    void cancelAndCloseBoxUnloadWithoutSaving() {
        directory->write("fot.dat", "old\r\n");
        for (const char* how : {"Command2", "closeBox"}) {
            QPointer<Form2> window = new Form2(directory->path(), *prompts);
            window->show();
            waitForWork();
            editor(window)->setFocus();
            test::typeText(editor(window), QStringLiteral("捨てる"));
            if (QByteArray(how) == "Command2") {
                press(window, QStringLiteral("Command2"));
            } else {
                window->close();
            }
            test::processDeferredDeletes();
            QVERIFY2(!window, how);
            COMPARE_BYTES(directory->read("fot.dat"), std::string("old\r\n"));
        }
    }

    void okAsksBeforeWritingOverAFileChangedElsewhere() {
        directory->write("fot.dat", "loaded\r\n");
        Form2 window(directory->path(), *prompts);
        window.show();
        waitForWork();
        QCOMPARE(boxText(editor(&window)), QStringLiteral("loaded"));
        directory->write("fot.dat", "LOADED\r\n"); // the same size
        setBoxText(editor(&window), QStringLiteral("mine"));
        prompts->yesNoAnswers = {false};
        press(&window, QStringLiteral("Command1"));
        QCOMPARE(prompts->questions.size(), 1);
        QVERIFY(prompts->questions.front().contains(QStringLiteral("上書きしますか？")));
        QCOMPARE(prompts->questionDefaults, QList{Prompts::Default::No});
        QVERIFY(window.isVisible());
        COMPARE_BYTES(directory->read("fot.dat"), std::string("LOADED\r\n"));
        prompts->yesNoAnswers = {true};
        press(&window, QStringLiteral("Command1"));
        COMPARE_BYTES(directory->read("fot.dat"), std::string("mine\r\n"));
        QVERIFY(!window.isVisible());
        window.show();
        waitForWork();
        press(&window, QStringLiteral("Command1")); // what it wrote itself is no change
        QCOMPARE(prompts->questions.size(), 2);
        COMPARE_BYTES(directory->read("fot.dat"), std::string("mine\r\n"));
    }

    // A footer of several pieces, each line ended by CR LF as a saved footer is, with NUL bytes,
    // half-width katakana and kanji, comes back byte for byte from OK without an edit, and the
    // preview shows it whole after the header.
    void largeFooterSurvivesTheEditorAndThePreview() {
        std::string footer;
        QString shown;
        for (int line = 0; footer.size() < (1u << 20); ++line) {
            footer += std::to_string(line) + std::string(" \xB1\xB2\x8A\xBF\0 readme\r\n", 15);
            shown += QString::number(line) + QStringLiteral(" ｱｲ漢") + QChar(0) +
                     QStringLiteral(" readme\r\n");
        }
        directory->write("fot.dat", footer);
        openMainWindow();
        trigger(mainWindow.get(), QStringLiteral("settei"));
        press(footerWindow(), QStringLiteral("Command1"));
        COMPARE_BYTES(directory->read("fot.dat"), footer);
        preview();
        QVERIFY(editingText().endsWith(QStringLiteral("コメント：\r\n\r\n") + shown));
    }

    // The main window closed with its close box while the footer window fills its editor with a
    // large footer: the program ends at once, the filling stops, and the footer window goes with
    // the main window rather than under the work still going on in it.
    void closingTheMainWindowWhileTheFooterWindowFills() {
        const std::string footer = largeFooter();
        directory->write("fot.dat", footer);
        openMainWindow();
        const qint64 milliseconds = millisecondsToEnd(
            [this] { control<QAction>(mainWindow.get(), QStringLiteral("settei"))->trigger(); },
            [] {
                return footerWindow() && editor(footerWindow())->document()->characterCount() > 1;
            },
            [this] { test::closeAsTheWindowSystemDoes(mainWindow.get()); });
        QVERIFY2(milliseconds >= 0 && milliseconds < 500,
                 qPrintable(QStringLiteral("%1 ms").arg(milliseconds)));
        QVERIFY(footerWindow() && !footerWindow()->isVisible());
        QVERIFY(editor(footerWindow())->document()->characterCount() <
                static_cast<int>(footer.size() / 80 * 79));
        mainWindow.reset();
        test::processDeferredDeletes();
        QVERIFY(!footerWindow());
        COMPARE_BYTES(directory->read("fot.dat"), footer);
    }

    // The footer window hidden while it fills its editor, and shown again: it shows the whole
    // footer, and its editor has its undo all along.
    void showingAgainAfterAnInterruptedFill() {
        const std::string footer = largeFooter();
        directory->write("fot.dat", footer);
        openMainWindow();
        // Stays empty until the timer has hidden the window, so a hide that never happened is not
        // mistaken for a disabled undo.
        std::optional<bool> undoWhenHidden;
        QTimer hider;
        connect(&hider, &QTimer::timeout, this, [&] {
            if (footerWindow() && editor(footerWindow())->document()->characterCount() > 1) {
                // Stopping first makes this a single interruption; a timer still running would
                // hide the window again during the second showing.
                hider.stop();
                footerWindow()->hide();
                undoWhenHidden = editor(footerWindow())->document()->isUndoRedoEnabled();
            }
        });
        // Started before the entry is triggered, so that it can fire while the editor is still
        // being filled.
        hider.start(1);
        trigger(mainWindow.get(), QStringLiteral("settei"));
        QTRY_VERIFY(undoWhenHidden);
        QVERIFY(*undoWhenHidden);
        trigger(mainWindow.get(), QStringLiteral("settei"));
        QVERIFY2(prompts->saidNothing(), qPrintable(prompts->warnings.join(u'\n')));
        QTextDocument* document = editor(footerWindow())->document();
        // The exact total, 262,144 × 79 = 20,709,376, shows that the second filling neither lost
        // lines nor appended to what the first had left.
        QCOMPARE(document->characterCount(), static_cast<int>(footer.size() / 80 * 79));
        QVERIFY(document->isUndoRedoEnabled());
    }

    // What the user types right after choosing the settings entry goes to the footer window,
    // which shows at once; it waits while the footer goes in and then lands where the cursor
    // stands, at the start.
    void keysTypedRightAfterShowingGoToTheFooterWindow() {
        directory->write("fot.dat", largeFooter());
        openMainWindow();
        // Queued before the entry is triggered, so the keys arrive while the footer is still going
        // in.
        QTimer::singleShot(20, [] { test::typeAsTheWindowSystemDoes(QStringLiteral("ab")); });
        trigger(mainWindow.get(), QStringLiteral("settei"));
        QTRY_COMPARE(editor(footerWindow())->document()->firstBlock().text().left(4),
                     QStringLiteral("abxx"));
        QCOMPARE(control<QLineEdit>(mainWindow.get(), QStringLiteral("text1"))->text(), QString());
    }

    // What the user gives while the editor fills, as soon as the window shows, is carried out
    // after the fill as if given then: keys typed ahead go to the control that has the focus when
    // each is given back, so that "EDIT ", Tab and Space type into the editor and then press OK,
    // and so does text that an input method commits; OK clicked saves the whole footer.
    void whatIsGivenDuringTheFillIsCarriedOutAfterIt_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QByteArray>("added");
        QTest::newRow("keys, Tab, Space") << QStringLiteral("keys") << QByteArray("EDIT ");
        QTest::newRow("input method, Tab, Space")
            << QStringLiteral("input method") << QByteArray("\x8F\x90\x96\xBC");
        QTest::newRow("OK clicked") << QStringLiteral("click") << QByteArray();
    }

    void whatIsGivenDuringTheFillIsCarriedOutAfterIt() {
        QFETCH(QString, given);
        QFETCH(QByteArray, added);
        const std::string footer = largeFooter();
        directory->write("fot.dat", footer);
        openMainWindow();
        const auto filling = [] {
            return footerWindow() && footerWindow()->isVisible() &&
                   QApplication::overrideCursor() &&
                   editor(footerWindow())->document()->characterCount() > 1;
        };
        control<QAction>(mainWindow.get(), QStringLiteral("settei"))->trigger();
        QVERIFY(QTest::qWaitFor(filling, 10000));
        QWidget* window = footerWindow();
        if (given == QStringLiteral("click")) {
            QTest::mouseClick(control<QPushButton>(window, QStringLiteral("Command1")),
                              Qt::LeftButton);
        } else {
            if (given == QStringLiteral("keys")) {
                test::typeAsTheWindowSystemDoes(QStringLiteral("EDIT "));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("署名"));
                QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
            }
            test::pressAsTheWindowSystemDoes(Qt::Key_Tab);
            test::pressAsTheWindowSystemDoes(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        }
        QVERIFY(filling());
        waitForWork();
        QTRY_VERIFY(!window->isVisible());
        COMPARE_BYTES(directory->read("fot.dat"), added.toStdString() + footer);
        QVERIFY2(prompts->saidNothing(), qPrintable(prompts->warnings.join(u'\n')));
    }

    // A footer whose last line has no line end, as an editor may leave it, shows whole, and OK
    // writes it back with the line end that every saved file has.
    void lastLineWithoutALineEndShowsWhole() {
        for (const std::string& footer :
             {std::string("abc"), std::string("one\r\ntwo"), std::string(3 << 20, 'y')}) {
            directory->write("fot.dat", footer);
            QPointer<Form2> window = new Form2(directory->path(), *prompts);
            window->show();
            waitForWork();
            QCOMPARE(boxText(editor(window)).size(), static_cast<qsizetype>(footer.size()));
            QCOMPARE(
                boxText(editor(window)).left(10),
                QString::fromLatin1(footer.substr(0, 10)).replace(u'\n', QStringLiteral("\n")));
            press(window, QStringLiteral("Command1"));
            COMPARE_BYTES(directory->read("fot.dat"), footer + "\r\n");
            delete window;
        }
    }

    // OK and then the cancel button clicked while the editor fills: both run after the fill, in
    // that order, so the footer is saved and the window unloaded.
    void okAndCancelClickedDuringTheFillRunInTurn() {
        const std::string footer = largeFooter();
        directory->write("fot.dat", footer);
        QPointer<Form2> window = new Form2(directory->path(), *prompts);
        window->show();
        QVERIFY(QTest::qWaitFor(
            [&window] { return editor(window)->document()->characterCount() > 1; }, 10000));
        for (const char* button : {"Command1", "Command2"}) {
            QTest::mouseClick(control<QPushButton>(window, QString::fromLatin1(button)),
                              Qt::LeftButton);
        }
        QVERIFY(window->isVisible());
        waitForWork();
        test::processDeferredDeletes();
        QTRY_VERIFY(!window);
        COMPARE_BYTES(directory->read("fot.dat"), footer);
    }

    void failedSaveKeepsTheWindowShownAndSaysWhy() {
        directory->write("fot.dat", "old\r\n");
        Form2 window(directory->path(), *prompts);
        std::filesystem::permissions(directory->path() / "fot.dat",
                                     std::filesystem::perms::owner_read);
        window.show();
        waitForWork();
        setBoxText(editor(&window), QStringLiteral("new"));
        press(&window, QStringLiteral("Command1"));
        QVERIFY(window.isVisible());
        QCOMPARE(boxText(editor(&window)), QStringLiteral("new"));
        COMPARE_BYTES(directory->read("fot.dat"), std::string("old\r\n"));
        QCOMPARE(prompts->warnings.size(), 1);
        QVERIFY(prompts->warnings.front().contains(QStringLiteral("fot.dat")));
    }

    void unencodableCharactersAreAskedAbout() {
        Form2 window(directory->path(), *prompts);
        window.show();
        waitForWork();
        setBoxText(editor(&window), QStringLiteral("a\r\ncafé"));
        prompts->yesNoAnswers = {false};
        press(&window, QStringLiteral("Command1"));
        QVERIFY(window.isVisible());
        COMPARE_BYTES(directory->read("fot.dat"), std::string());
        QVERIFY(prompts->questions.front().contains(QStringLiteral("「é」(U+00E9): 2 行目")));
        QCOMPARE(prompts->questionDefaults, QList{Prompts::Default::No});
        prompts->yesNoAnswers = {true};
        press(&window, QStringLiteral("Command1"));
        QVERIFY(!window.isVisible());
        COMPARE_BYTES(directory->read("fot.dat"), std::string("a\r\ncaf?\r\n"));
    }

    // Through the main window: it loads the footer window hidden, shows it, and reloads it only
    // after an unload; the preview reads the file, never the window.
    void mainWindowShowsReloadsAndPreviewsTheFile() {
        directory->write("fot.dat", "first\r\n");
        openMainWindow();
        auto showFooter = [this] {
            trigger(mainWindow.get(), QStringLiteral("settei"));
            return footerWindow();
        };
        auto previewText = [this] {
            preview();
            return editingText();
        };
        QWidget* window = showFooter();
        QCOMPARE(boxText(editor(window)), QStringLiteral("first"));
        setBoxText(editor(window), QStringLiteral("unsaved"));
        // The text set in the editor is not saved yet, so the preview still ends with the file's
        // own line.
        QVERIFY(previewText().endsWith(QStringLiteral("\r\nfirst\r\n")));
        press(window, QStringLiteral("Command1"));
        QVERIFY(previewText().endsWith(QStringLiteral("\r\nunsaved\r\n")));

        // OK has only hidden the window, so showing it again brings back its old text and ignores
        // this change. Only the Cancel below makes the next showing read the file.
        directory->write("fot.dat", "changed outside\r\n");
        window = showFooter();
        QCOMPARE(boxText(editor(window)), QStringLiteral("unsaved"));
        press(window, QStringLiteral("Command2"));
        test::processDeferredDeletes();
        QVERIFY(!footerWindow());
        // The earlier pointer dangles after the deletion and has to be fetched anew.
        window = showFooter();
        QCOMPARE(boxText(editor(window)), QStringLiteral("changed outside"));
    }
};

// Supplies main(), which creates the application object that widgets need and runs the private
// slots as tests.
QTEST_MAIN(Form2Test)
#include "form2_test.moc"
