#include "background_work.h"
#include "box_text.h"
#include "byte_difference.h"
#include "header_bytes.h"
#include "qt_strings.h"
#include "text/box_lines.h"
#include "text/cp932.h"
#include "twips.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

using namespace zettori;
using namespace zettori::ui;

class Form1Test : public QObject, test::WindowTest {
    Q_OBJECT

private:
    // Raised by the factory that init hands to the window, and set back there for the next test.
    int aboutBoxesMade = 0;

    // The other windows are gone from the screen at once and deleted with the main window.
    void expectTheOtherWindowsGoWithTheMainWindow() {
        // Both windows must still exist but be hidden at this point. They may be deleted only
        // after the main window is reset below, so the order of the two halves matters.
        for (const QString& name : {QStringLiteral("Form2"), QStringLiteral("aboutBox")}) {
            QVERIFY2(topLevel(name) && !topLevel(name)->isVisible(), qPrintable(name));
        }
        mainWindow.reset();
        test::processDeferredDeletes();
        QVERIFY(!topLevel(QStringLiteral("Form2")));
        QVERIFY(!topLevel(QStringLiteral("aboutBox")));
    }

    // Some megabytes of footer lines, which the editing box takes in several pieces.
    static std::string largeFooter(std::size_t megabytes) {
        std::string footer;
        while (footer.size() < (megabytes << 20)) {
            footer += std::string(78, 'x') + "\r\n";
        }
        return footer;
    }

    // Some megabytes of read-me lines, each of them its own, in code page 932.
    static std::string readmeFooter(std::size_t megabytes) {
        QString text;
        for (int line = 0; text.size() < static_cast<qsizetype>(megabytes << 19); ++line) {
            text += QString::number(line) + QStringLiteral(" ｱｲｳ漢字かな readme line\r\n");
        }
        return encodeCp932(viewOf(text)).bytes;
    }

    // The box's text of a preview whose files held these bytes.
    static QString boxTextOf(const std::string& header, const std::string& footer) {
        return toQString(decodeCp932(header + footer));
    }

    // A file's lines as the box takes them, each ended by an LF.
    static QString boxLinesOf(std::string_view bytes) {
        return writtenText(bytes.size() + 1,
                           [bytes](char16_t* out) { return writeBoxLines(bytes, out); });
    }

    // Presses the preview button and returns once the editing box is being filled.
    void startPreviewOf(const std::string& footer) {
        directory->write("fot.dat", footer);
        control<QPushButton>(mainWindow.get(), QStringLiteral("look"))->click();
        QVERIFY(QTest::qWaitFor([this] { return editingBox()->document()->characterCount() > 1; },
                                10000));
        QVERIFY(QApplication::overrideCursor());
    }

    // Runs the application's own event loop until the program ends; 1 when it never does.
    // Its timers go with it, so that they cannot end a later test's run.
    static int runProgramUntilItEnds(const std::function<void()>& action) {
        // Context of both timers: when it is destroyed on return, a limit that has not fired yet
        // is dropped with it.
        QObject run;
        QTimer::singleShot(0, &run, action);
        QTimer::singleShot(5000, &run, [] { QCoreApplication::exit(1); });
        return QApplication::exec();
    }

private slots:
    void init() {
        startFresh();
        aboutBoxesMade = 0;
        // The factory captures this and is called when the version entry needs a box, not here.
        openMainWindow([this] {
            ++aboutBoxesMade;
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("aboutBox"));
            // Makes closing the box delete it, which versionEntryShowsOneAboutBox relies on to get
            // a second one.
            box->setAttribute(Qt::WA_DeleteOnClose);
            return box;
        });
    }

    void cleanup() { tidyUp(); }

    void startsCentredWithTheInitialTextsAndTheFooterWindowHidden() {
        QCOMPARE(mainWindow->windowTitle(), QStringLiteral("Zettori"));
        for (int i = 1; i <= 9; ++i) {
            QCOMPARE(field(i)->text(), QString());
        }
        QCOMPARE(boxText(commentBox()), QStringLiteral("コメント：\r\n"));
        QCOMPARE(comboBox("combo1")->currentText(), QStringLiteral("----"));
        QCOMPARE(comboBox("Combo4")->currentText(), QStringLiteral("【..】"));
        QCOMPARE(comboBox("combo1")->count(), 10);
        QCOMPARE(comboBox("Combo4")->count(), 9);
        QCOMPARE(editingText(), QString());
        QCOMPARE(QApplication::focusWidget(), field(1));
        const QPoint screenCentre = mainWindow->screen()->availableGeometry().center();
        QVERIFY((mainWindow->geometry().center() - screenCentre).manhattanLength() < 40);
        QWidget* footerWindow = topLevel(QStringLiteral("Form2"));
        QVERIFY(footerWindow && !footerWindow->isVisible());
        QTRY_VERIFY(std::filesystem::is_regular_file(*directory / "fot.dat"));
        COMPARE_BYTES(directory->read("fot.dat"), "");
    }

    void previewWithoutInputGivesTheInitialDocument() {
        directory->write("fot.dat", "footer\r\n");
        preview();
        COMPARE_BYTES(hedDat(), test::initialHeaderBytes(dateBytes()));
        QCOMPARE(editingBox()->textCursor().position(), 0);
        QVERIFY(editingBox()->document()->isUndoRedoEnabled());
        const QString separator(76, QLatin1Char('-'));
        QCOMPARE(
            editingText(),
            QStringList({separator, QStringLiteral("【 ﾀｲﾄﾙ名 】"), QStringLiteral("【 ﾌｧｲﾙ名 】"),
                         QStringLiteral("【内容ﾌｧｲﾙ】"), QStringLiteral("【 種  別 】"),
                         QStringLiteral("【 作  者 】"), QStringLiteral("【ﾌｧｲﾙ形式】"),
                         QStringLiteral("【動作環境】"), QStringLiteral("【制作環境】"),
                         QStringLiteral("【 転  載 】"), separator,
                         QString(65, QLatin1Char(' ')) + dateText(), QStringLiteral("コメント："),
                         QString(), QStringLiteral("footer"), QString()})
                .join(QStringLiteral("\r\n")));
        QVERIFY(prompts->saidNothing());
    }

    // The footer's lines follow the header's directly, whatever the footer's line ends are.
    void previewShowsTheFooterAfterTheHeader() {
        // Pairs of the file's bytes and the text shown for them. A last line without an end gains
        // CR LF, as "f1\r\nf2" does, while an empty file adds no line at all.
        const std::pair<std::string, QString> footers[] = {
            {"", QString()},
            {"f1\r\nf2\r\n", QStringLiteral("f1\r\nf2\r\n")},
            {"f1\r\nf2", QStringLiteral("f1\r\nf2\r\n")},
            {"\r\nf\r\n\r\n", QStringLiteral("\r\nf\r\n\r\n")},
            {"f1\rf2\r\n", QStringLiteral("f1\r\nf2\r\n")}, // a lone CR ends a footer line
            {"\r", QStringLiteral("\r\n")},
        };
        // The initial comment's own CR LF and the one the header adds: what follows this text in
        // the box is the footer alone.
        const QString headerEnd = QStringLiteral("コメント：\r\n\r\n");
        for (const auto& [footer, shown] : footers) {
            directory->write("fot.dat", footer);
            preview();
            const QString text = editingText();
            QVERIFY2(text.startsWith(QString(76, QLatin1Char('-')) + QStringLiteral("\r\n【")),
                     footer.c_str());
            QCOMPARE(text.mid(text.indexOf(headerEnd) + headerEnd.size()), shown);
        }
    }

    // The footer is read in pieces, the first of 64 KB and the others of a megabyte, and its
    // lines come out whole wherever a piece ends: within a CR LF, after a lone CR, within a
    // two-byte character, within a line longer than a piece, or at the end of a last line that
    // has no line end.
    void footerLinesAreWholeWhereverAPieceEnds() {
        const std::string first(65535, 'x');
        const std::pair<const char*, std::string> footers[] = {
            {"CR LF", first + "\r\n" + "more\r\n"},
            {"lone CR", first + "\r" + "y\r\n"},
            {"two-byte character", first + "\x82\xA0\r\n"},
            {"long line", std::string(3 << 20, 'z') + "\r\nend\r\n"},
            {"no line end", first + "\r\n" + std::string(1 << 20, 'w') + "last"},
        };
        for (const auto& [name, footer] : footers) {
            directory->write("fot.dat", footer);
            preview();
            QString expected = boxLinesOf(hedDat()) + boxLinesOf(footer);
            expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            const QString shown = editingText();
            qsizetype at = 0;
            while (at < shown.size() && at < expected.size() && shown[at] == expected[at]) {
                ++at;
            }
            QVERIFY2(shown == expected,
                     qPrintable(QStringLiteral("%1: %2 and %3 units, first "
                                               "difference at %4: %5 | %6")
                                    .arg(QString::fromLatin1(name))
                                    .arg(shown.size())
                                    .arg(expected.size())
                                    .arg(at)
                                    .arg(shown.mid(at - 5, 10).toHtmlEscaped())
                                    .arg(expected.mid(at - 5, 10).toHtmlEscaped())));
        }
    }

    void choosingABracketStyleFromTheListSetsTheMarks() {
        QComboBox* brackets = comboBox("Combo4");
        brackets->setFocus();
        // Four steps down the list from the initial 【..】 reach (..). Arrow keys choose an entry as
        // a user does, which setting the text would not.
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(brackets, Qt::Key_Down);
        }
        QCOMPARE(brackets->currentText(), QStringLiteral("(..)"));
        preview();
        // The label brings its own space on each side, so the marks stand directly against those
        // spaces.
        QVERIFY(hedDat().find("\r\n( \xC0\xB2\xC4\xD9\x96\xBC )\r\n") != std::string::npos);
    }

    void typingABracketStyleLeavesTheMarks() {
        QComboBox* brackets = comboBox("Combo4");
        brackets->setFocus();
        // Typing over the selected text gives the same words as the list entry, and Return and Tab
        // confirm it, yet the marks must stay 【】: they follow a choice from the list, not the text
        // in the box.
        brackets->lineEdit()->selectAll();
        QTest::keyClicks(brackets, "(..)");
        QTest::keyClick(brackets, Qt::Key_Return);
        QTest::keyClick(brackets, Qt::Key_Tab);
        QCOMPARE(brackets->currentText(), QStringLiteral("(..)"));
        preview();
        QVERIFY(hedDat().find("\x81\x79 \xC0\xB2\xC4\xD9\x96\xBC \x81\x7A") != std::string::npos);
    }

    void resetEmptiesExactlyTheNineFields() {
        for (int i = 1; i <= 9; ++i) {
            field(i)->setFocus();
            test::typeText(field(i), QStringLiteral("項目%1").arg(i));
        }
        // The editing box and the separator get texts of their own, so that a reset reaching
        // beyond the nine fields would show.
        setBoxText(editingBox(), QStringLiteral("編集中"));
        comboBox("combo1")->setEditText(QStringLiteral("☆☆"));
        press(mainWindow.get(), QStringLiteral("reset"));
        for (int i = 1; i <= 9; ++i) {
            QCOMPARE(field(i)->text(), QString());
        }
        QCOMPARE(boxText(commentBox()), QStringLiteral("コメント：\r\n"));
        QCOMPARE(editingText(), QStringLiteral("編集中"));
        QCOMPARE(comboBox("combo1")->currentText(), QStringLiteral("☆☆"));
    }

    void previewTakesTheTypedTextsAndReplacesEdits() {
        for (int i = 1; i <= 9; ++i) {
            field(i)->setFocus();
            test::typeText(field(i), QStringLiteral(" ﾃｽﾄ%1 ").arg(i));
        }
        comboBox("combo1")->setEditText(QStringLiteral("☆-"));
        setBoxText(commentBox(), QStringLiteral("一行\r\n二行"));
        setBoxText(editingBox(), QStringLiteral("消える編集"));
        preview();
        std::array<std::string, 9> fields;
        for (int i = 0; i < 9; ++i) {
            fields[i] = " \xC3\xBD\xC4" + std::to_string(i + 1) + " ";
        }
        std::string separator;
        for (int copy = 0; copy < 19; ++copy) {
            separator += "\x81\x99-";
        }
        COMPARE_BYTES(hedDat(),
                      test::headerBytes(separator, "\x81\x79", "\x81\x7A", fields, dateBytes(),
                                        "\x88\xEA\x8D\x73\r\n\x93\xF1\x8D\x73"));
        QVERIFY(editingText().startsWith(QStringLiteral("☆-").repeated(19) +
                                         QStringLiteral("\r\n【 ﾀｲﾄﾙ名 】 ﾃｽﾄ1 \r\n")));
    }

    void lineBreaksInTheOneLineBoxesAreWrittenAsTheSpacesTheyShow() {
        field(1)->setText(QStringLiteral("first\nsecond\r\nthird"));
        comboBox("combo1")->setEditText(QStringLiteral("-\r"));
        comboBox("Combo4")->setEditText(QStringLiteral("(..)\n"));
        QCOMPARE(field(1)->text(), QStringLiteral("first second third"));
        preview();
        std::array<std::string, 9> fields;
        fields[0] = "first second third";
        std::string separator;
        for (int copy = 0; copy < 19; ++copy) {
            separator += "- ";
        }
        COMPARE_BYTES(hedDat(),
                      test::headerBytes(separator, "\x81\x79", "\x81\x7A", fields, dateBytes()));
    }

    // Another copy of the program in the same folder rewrites hed.dat all the while; each preview
    // still shows the header this window wrote.
    void previewShowsItsOwnHeaderWhileAnotherCopyWritesTheFile() {
        std::atomic<bool> writing = true;
        // The folder is copied into the thread, while writing is shared and therefore atomic.
        std::thread otherCopy([&writing, folder = directory->path()] {
            while (writing) {
                // The file is written under another name and then renamed over hed.dat, so hed.dat
                // changes as a whole. A rename that fails, perhaps because the file is open, is
                // simply tried again in the next round.
                test::TemporaryDirectory::writeFile(folder / "hed.other", "other copy\r\n");
                std::error_code ignored;
                std::filesystem::rename(folder / "hed.other", folder / "hed.dat", ignored);
            }
        });
        int otherHeaders = 0;
        for (int preview = 0; preview < 50; ++preview) {
            // The loop variable hides the method of the same name, hence this->.
            this->preview();
            otherHeaders += editingText().startsWith(QStringLiteral("other copy"));
        }
        // The thread is stopped and joined before anything is compared: a failed QCOMPARE returns
        // from the test, and destroying a thread that is still joinable ends the program.
        writing = false;
        otherCopy.join();
        QCOMPARE(otherHeaders, 0);
        QVERIFY2(prompts->saidNothing(), qPrintable(prompts->warnings.join(u'\n')));
    }

    void failedPreviewLeavesTheEditingBoxAndSaysWhy() {
        // A directory in the place of hed.dat makes writing the header fail on any system,
        // whatever rights the test runs with.
        std::filesystem::create_directory(directory->path() / "hed.dat");
        setBoxText(editingBox(), QStringLiteral("そのまま"));
        preview();
        QCOMPARE(editingText(), QStringLiteral("そのまま"));
        QCOMPARE(prompts->warnings.size(), 1);
        // The message has to name the file, so the user can tell what stood in the way.
        QVERIFY(prompts->warnings.front().contains(QStringLiteral("hed.dat")));
    }

    // A footer too large for memory (a sparse file of 8 TB costs no disk) is no file error: it is
    // told all the same, and the program goes on with the user's text.
    void failureOfAnyKindIsToldAndLosesNothing() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the sanitizers end the program where an allocation fails, instead of throwing "
              "std::bad_alloc");
#endif
        press(topLevel(QStringLiteral("Form2")), QStringLiteral("Command2"));
        test::processDeferredDeletes();
        try {
            std::filesystem::resize_file(*directory / "fot.dat", 8ull << 40);
        } catch (const std::exception& error) {
            QSKIP(qPrintable(QStringLiteral("no sparse file of 8 TB here: ") + error.what()));
        }
        setBoxText(editingBox(), QStringLiteral("そのまま"));
        preview();
        trigger(mainWindow.get(), QStringLiteral("settei"));
        QTRY_COMPARE(prompts->warnings.size(), 2);
        QCOMPARE(editingText(), QStringLiteral("そのまま"));
        QCOMPARE(prompts->warnings,
                 QStringList(
                     2, QStringLiteral("メモリが足りないため、この操作を完了できませんでした。")));
        test::processDeferredDeletes();
        QVERIFY(!topLevel(QStringLiteral("Form2")));
        std::filesystem::resize_file(*directory / "fot.dat", 0);
        preview();
        QVERIFY(editingText().startsWith(QString(76, QLatin1Char('-'))));
    }

    // A folder named in code page 932, as an archive made on Windows unpacks on Linux, is no
    // valid name in the locale's encoding; the program works there all the same and names it
    // with replacement characters where it must.
    void worksInAFolderWhoseNameIsNoText() {
        if (kWidePaths) {
            QSKIP("Windows names every folder in UTF-16");
        }
        const std::filesystem::path folder = *directory / "\x83\x65\x83\x58\x83\x67";
        std::filesystem::create_directory(folder);
        test::TemporaryDirectory::writeFile(folder / "fot.dat", "\x96\x96\x94\xF6\r\n");
        openMainWindow(folder);
        preview();
        QVERIFY(editingText().endsWith(QStringLiteral("\r\n末尾\r\n")));
        COMPARE_BYTES(test::TemporaryDirectory::readFile(folder / "hed.dat"),
                      test::initialHeaderBytes(dateBytes()));
        std::filesystem::remove(folder / "hed.dat");
        std::filesystem::create_directory(folder / "hed.dat");
        preview();
        QCOMPARE(prompts->warnings.size(), 1);
        QVERIFY2(prompts->warnings.front().contains(QStringLiteral("\uFFFD")),
                 qPrintable(prompts->warnings.front()));
    }

    // Each character once, with how often it stands in the box; the lines only for a box of
    // several lines.
    void previewNamesTheBoxOfEachUnencodableCharacter() {
        field(5)->setFocus();
        test::typeText(field(5), QStringLiteral("作者😀と😀"));
        setBoxText(commentBox(), QStringLiteral("コメント：\r\ncafé"));
        comboBox("combo1")->setEditText(QStringLiteral("¦-"));
        preview();
        QCOMPARE(prompts->warnings.size(), 1);
        const QString& report = prompts->warnings.front();
        QVERIFY2(report.contains(QStringLiteral("作　者:\n「😀」(U+1F600): 2 か所\n\n")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("コメント:\n「é」(U+00E9): 2 行目")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("区切り線:\n「¦」(U+00A6)")), qPrintable(report));
        QVERIFY(editingText().contains(QStringLiteral("】作者?と?\r\n")));
    }

    void tabVisitsTheControlsInOrder() {
        field(1)->setFocus();
        QStringList visited;
        // Fourteen other controls and then text1 again make 15 steps. Tab must also leave the two
        // multi-line boxes instead of being typed into them.
        for (int step = 0; step < 15; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"text2", "text3", "text4", "text5", "text6", "text7",
                                       "text8", "text9", "text10", "combo1", "Combo4", "look",
                                       "text11", "reset", "text1"}));
    }

    void enterInAFieldPressesNothing() {
        field(1)->setFocus();
        QTest::keyClick(field(1), Qt::Key_Return);
        // hed.dat is written by a preview, so its absence shows that Return did not press the look
        // button.
        QVERIFY(!std::filesystem::exists(directory->path() / "hed.dat"));
        QPlainTextEdit* comment = commentBox();
        comment->setFocus();
        // In the comment box Return is ordinary input: at the end of the text it adds one more CR
        // LF.
        comment->moveCursor(QTextCursor::End);
        QTest::keyClick(comment, Qt::Key_Return);
        QCOMPARE(boxText(comment), QStringLiteral("コメント：\r\n\r\n"));
    }

    void controlsStandWhereTheirTwipsSay() {
        const int dpi = mainWindow->logicalDpiX();
        // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips, and the editing box's 5760,
        // 360, 6015 and 5055 become 384, 24, 401 and 337.
        const auto pixels = [dpi](int twips) { return twipsToPixels(twips, dpi); };
        QCOMPARE(editingBox()->geometry(),
                 QRect(pixels(5760), pixels(360), pixels(6015), pixels(5055)));
        QCOMPARE(field(9)->geometry(),
                 QRect(pixels(1200), pixels(3165), pixels(2595), pixels(315)));
        QCOMPARE(control<QPushButton>(mainWindow.get(), QStringLiteral("look"))->geometry(),
                 QRect(pixels(120), pixels(2520), pixels(1335), pixels(375)));
        // Making the window larger must not move or stretch the controls, so the same rectangle is
        // expected again.
        mainWindow->resize(mainWindow->size() * 2);
        QCOMPARE(editingBox()->geometry(),
                 QRect(pixels(5760), pixels(360), pixels(6015), pixels(5055)));
    }

    // The header lines up on the screen only in a font that gives every code page 932 byte one
    // column, which the editing box must use whatever the window's own font is: here a
    // proportional one.
    void editingBoxDrawsEachByteInOneColumn() {
        const QFont proportional(QStringLiteral("DejaVu Sans"));
        const QFontMetricsF proportionalMetrics(proportional);
        // Where the font is not installed Qt picks another. If i and W are equally wide in it, it
        // is no proportional font and the test would prove nothing.
        if (proportionalMetrics.horizontalAdvance(QLatin1Char('i')) ==
            proportionalMetrics.horizontalAdvance(QLatin1Char('W'))) {
            QSKIP("no proportional font here to tell the box's own font from the window's");
        }
        // A window's font passes to the children that have none of their own, so this would reach
        // the editing box if it did not set its font itself.
        mainWindow->setFont(proportional);
        const QFontMetricsF metrics(editingBox()->font());
        // Each text takes 76 bytes in code page 932: 76 narrow characters, or 38 kanji of two
        // bytes. Equal widths therefore mean one column for each byte.
        const qreal line = metrics.horizontalAdvance(QString(76, QLatin1Char('-')));
        const qreal kanji = metrics.horizontalAdvance(QStringLiteral("漢").repeated(38));
        const qreal katakana = metrics.horizontalAdvance(QStringLiteral("ｱ").repeated(76));
        const qreal narrow = metrics.horizontalAdvance(QStringLiteral("i").repeated(76));
        QCOMPARE(kanji, line);
        QCOMPARE(katakana, line);
        QCOMPARE(narrow, line);
    }

    void settingsEntryShowsOneFooterWindow() {
        trigger(mainWindow.get(), QStringLiteral("settei"));
        // The second use must show the window that is already there, which the count below
        // confirms.
        trigger(mainWindow.get(), QStringLiteral("settei"));
        QWidget* footerWindow = topLevel(QStringLiteral("Form2"));
        QVERIFY(footerWindow && footerWindow->isVisible());
        QCOMPARE(topLevelCount(QStringLiteral("Form2")), 1);
    }

    void versionEntryShowsOneAboutBox() {
        trigger(mainWindow.get(), QStringLiteral("ver"));
        trigger(mainWindow.get(), QStringLiteral("ver"));
        // The second use found the box still open and did not call the factory again.
        QCOMPARE(aboutBoxesMade, 1);
        QVERIFY(topLevel(QStringLiteral("aboutBox"))->isVisible());
        // Closing only schedules the deletion, which the next line carries out. After that the
        // version entry has to make a second box.
        topLevel(QStringLiteral("aboutBox"))->close();
        test::processDeferredDeletes();
        trigger(mainWindow.get(), QStringLiteral("ver"));
        QCOMPARE(aboutBoxesMade, 2);
    }

    void exitEndsTheProgramWithItsWindows() {
        // Both other windows are opened first, so that the end of the program has something to
        // take with it.
        trigger(mainWindow.get(), QStringLiteral("settei"));
        trigger(mainWindow.get(), QStringLiteral("ver"));
        // The exit entry is used from inside the running loop, as in the real program. Status 0
        // means that it ended the loop, 1 that the 5 s limit did.
        QCOMPARE(
            runProgramUntilItEnds([this] { trigger(mainWindow.get(), QStringLiteral("exit")); }),
            0);
        expectTheOtherWindowsGoWithTheMainWindow();
        QVERIFY(prompts->saidNothing());
    }

    // A preview of a large footer is at work when the user closes the main window with its close
    // box, or chooses the exit entry: the program ends at once, and the box takes nothing more
    // and has its undo back.
    void endingDuringAPreviewIsAtOnce_data() {
        // One row for each way of ending, run as separate tests with a new window.
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("close box") << true;
        QTest::newRow("exit entry") << false;
    }

    void endingDuringAPreviewIsAtOnce() {
        QFETCH(bool, closeBox);
        std::string footer;
        // 40 << 20 is 41,943,040 bytes, which the 80-byte lines fill exactly with 524,288 lines:
        // enough work to be interrupted halfway.
        while (footer.size() < (40u << 20)) {
            footer += std::string(78, 'x') + "\r\n";
        }
        directory->write("fot.dat", footer);
        // An empty document already counts one character, its final paragraph separator, so more
        // than 1 means that the preview has begun to fill the box.
        const auto shown = [this] { return editingBox()->document()->characterCount(); };
        const qint64 milliseconds = millisecondsToEnd(
            [this] { control<QPushButton>(mainWindow.get(), QStringLiteral("look"))->click(); },
            [&shown] { return shown() > 1; },
            [this, closeBox] {
                if (closeBox) {
                    // The close request is queued and handled among the events of the fill, as a
                    // real click on the close box would be.
                    test::closeAsTheWindowSystemDoes(mainWindow.get());
                } else {
                    control<QAction>(mainWindow.get(), QStringLiteral("exit"))->trigger();
                }
            });
        // -1 means that the preview was never caught at work or the program did not end, so it
        // must fail as well.
        QVERIFY2(milliseconds >= 0 && milliseconds < 500,
                 qPrintable(QStringLiteral("%1 ms").arg(milliseconds)));
        const int shownAtTheEnd = shown();
        // Time for any remaining piece of the fill to arrive. The count must not change after the
        // end.
        QTest::qWait(300);
        QCOMPARE(shown(), shownAtTheEnd);
        // The complete footer has 79 characters a line with its separator, 79 * 524,288 =
        // 41,418,752 in all. Staying below 39 << 20 = 40,894,464 proves that the fill was broken
        // off and had not just finished early.
        QVERIFY(shownAtTheEnd < 39 << 20);
        // The fill must hand back undo and editing even when it is cut short.
        QVERIFY(editingBox()->document()->isUndoRedoEnabled());
        QVERIFY(!editingBox()->isReadOnly());
    }

    // A command given while a preview fills the box runs once the fill has ended, once: Save As,
    // chosen from the menu or by its access keys, saves the whole text, a second preview shows the
    // header of the fields as they are then, and the File menu's first entry, once the user agrees,
    // reads back the header the first preview wrote.
    void commandsGivenDuringAFillRunAfterIt_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("save as") << QStringLiteral("save");
        QTest::newRow("preview") << QStringLiteral("look");
        QTest::newRow("load") << QStringLiteral("load");
        QTest::newRow("save as by its access keys") << QStringLiteral("keys");
    }

    void commandsGivenDuringAFillRunAfterIt() {
        QFETCH(QString, command);
        const std::string footer = largeFooter(20);
        startPreviewOf(footer);
        field(1)->setText(QStringLiteral("second"));
        prompts->savePathAnswers.push_back(fromPath(*directory / "saved.txt"));
        if (command == QStringLiteral("look")) {
            control<QPushButton>(mainWindow.get(), command)->click();
        } else if (command == QStringLiteral("keys")) {
            test::pressAsTheWindowSystemDoes(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
            test::pressAsTheWindowSystemDoes(Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
        } else {
            control<QAction>(mainWindow.get(), command)->trigger();
        }
        QVERIFY(editingBox()->document()->characterCount() < static_cast<int>(footer.size()));
        prompts->yesNoAnswers = {true};
        waitForWork();
        if (command == QStringLiteral("keys")) { // given back after the fill, one a turn
            QTRY_COMPARE(prompts->saveDialogStartPaths.size(), 1);
            waitForWork();
        }
        QVERIFY2(prompts->warnings.isEmpty(), qPrintable(prompts->warnings.join(u'\n')));
        QCOMPARE(prompts->questions.size(), command == QStringLiteral("load") ? 1 : 0);
        const QString second = QStringLiteral("【 ﾀｲﾄﾙ名 】second");
        if (command == QStringLiteral("save") || command == QStringLiteral("keys")) {
            QCOMPARE(prompts->saveDialogStartPaths.size(), 1);
            COMPARE_BYTES(directory->read("saved.txt"), hedDat() + footer + "\r\n");
        } else if (command == QStringLiteral("look")) {
            QVERIFY(hedDat().find("second") != std::string::npos);
            QVERIFY(editingText().contains(second));
            QCOMPARE(editingText().count(QStringLiteral("ﾀｲﾄﾙ名")), 1);
            const std::string header = hedDat();
            QCOMPARE(editingBox()->document()->blockCount(),
                     static_cast<int>(std::count(header.begin(), header.end(), '\n') +
                                      footer.size() / 80 + 1));
        } else {
            QCOMPARE(field(1)->text(), QString());
        }
    }

    // The first screen shows as soon as it is read: the header and far more footer lines than the
    // box shows, as they stand in the whole text, while the rest of the footer is still to be
    // read, as lines added to the file then show. Once filled, the box holds exactly the whole,
    // in the font and without the line wrapping it had.
    void theFirstScreenShowsBeforeTheRestIsRead() {
        const std::string footer = readmeFooter(8);
        const std::string added = "added\r\n";
        directory->write("fot.dat", footer);
        QString firstShown;
        int firstBlocks = 0;
        bool firstSeen = false;
        // What the box shows once its first insertions have ended and the windows have their turn.
        QObject watch;
        connect(editingBox(), &QPlainTextEdit::textChanged, &watch, [&] {
            if (firstSeen || editingBox()->document()->characterCount() <= 1) {
                return;
            }
            firstSeen = true;
            QTimer::singleShot(0, &watch, [&] {
                firstShown = editingText();
                firstBlocks = editingBox()->document()->blockCount();
                std::ofstream(*directory / "fot.dat", std::ios::binary | std::ios::app) << added;
            });
        });
        const QFont font = editingBox()->document()->defaultFont();
        const QTextOption::WrapMode wrap = editingBox()->document()->defaultTextOption().wrapMode();
        control<QPushButton>(mainWindow.get(), QStringLiteral("look"))->click();
        waitForWork();
        QCOMPARE(editingBox()->document()->defaultFont(), font);
        QCOMPARE(editingBox()->document()->defaultTextOption().wrapMode(), wrap);
        const std::string header = hedDat();
        const QString whole = boxTextOf(header, footer + added);
        QVERIFY(!firstShown.isEmpty());
        QVERIFY(whole.startsWith(firstShown));
        QVERIFY(firstShown.size() < whole.size() / 4);
        const int headerLines = static_cast<int>(std::count(header.begin(), header.end(), '\n'));
        const int screenLines =
            editingBox()->viewport()->height() / editingBox()->fontMetrics().height();
        QVERIFY2(firstBlocks > headerLines + 4 * screenLines,
                 qPrintable(QString::number(firstBlocks)));
        QCOMPARE(editingText().size(), whole.size());
        QVERIFY(editingText() == whole);
        QCOMPARE(editingBox()->textCursor().position(), 0);
        QVERIFY(!editingBox()->document()->isModified());
        QVERIFY(prompts->saidNothing());
    }

    // Going to the end while the box is being filled goes to the end of the whole text: Ctrl+End
    // once the fill is done, and a view scrolled to the end of what is in stays at the end as
    // the rest goes in, the cursor where it stood.
    void goingToTheEndDuringAFillReachesTheEndOfTheWhole_data() {
        QTest::addColumn<bool>("key");
        QTest::newRow("Ctrl+End") << true;
        QTest::newRow("scroll bar") << false;
    }

    void goingToTheEndDuringAFillReachesTheEndOfTheWhole() {
        QFETCH(bool, key);
        const std::string footer = readmeFooter(20);
        editingBox()->setFocus();
        QVERIFY(QTest::qWaitFor([this] { return editingBox()->hasFocus(); }));
        startPreviewOf(footer);
        QScrollBar* bar = editingBox()->verticalScrollBar();
        if (key) {
            test::pressAsTheWindowSystemDoes(Qt::Key_End, Qt::ControlModifier);
        } else {
            bar->setValue(bar->maximum());
        }
        QVERIFY(editingBox()->document()->characterCount() < static_cast<int>(footer.size()) / 2);
        waitForWork();
        QTRY_COMPARE(editingBox()->textCursor().position(),
                     key ? editingBox()->document()->characterCount() - 1 : 0);
        QCOMPARE(bar->value(), bar->maximum());
        const QPoint bottom(1, editingBox()->viewport()->height() - 1);
        QCOMPARE(editingBox()->cursorForPosition(bottom).blockNumber(),
                 editingBox()->document()->blockCount() - 1);
        QCOMPARE(editingText(), boxTextOf(hedDat(), footer));
    }

    // What the user types into the editing box while a preview fills it waits, and lands where
    // the cursor stands once the whole text is in, at the start; the fill leaves nothing to
    // undo, so Ctrl+Z then takes back the typing and never the previewed text.
    void typingDuringAFillWaitsAndUndoTakesBackOnlyTheTyping() {
        const std::string footer = largeFooter(20);
        editingBox()->setFocus();
        QVERIFY(QTest::qWaitFor([this] { return editingBox()->hasFocus(); }));
        startPreviewOf(footer);
        test::typeAsTheWindowSystemDoes(QStringLiteral("ab"));
        waitForWork();
        QTRY_VERIFY(editingText().startsWith(QStringLiteral("ab-----")));
        const QString previewed = editingText().mid(2);
        QVERIFY(previewed.endsWith(QString::fromLatin1(footer.substr(footer.size() - 200))));
        for (int undo = 0; undo < 3; ++undo) {
            test::pressAsTheWindowSystemDoes(Qt::Key_Z, Qt::ControlModifier);
        }
        QTRY_COMPARE(editingText().size(), previewed.size());
        QCOMPARE(editingText(), previewed);
    }

    // Save As of a large text, and the close box as soon as the path is chosen: the window goes at
    // once, the write finishes before the program's end lets it go, and the file is whole, with
    // no temporary file beside it.
    void closingRightAfterSaveAsKeepsTheWholeFile() {
        QString text;
        for (int line = 0; text.size() < (30 << 20); ++line) {
            text += QString::number(line) + QStringLiteral(" ｱｲｳ漢字 readme line\r\n");
        }
        setBoxText(editingBox(), text);
        prompts->savePathAnswers.push_back(fromPath(*directory / "saved.txt"));
        prompts->yesNoAnswers = {true};
        const qint64 milliseconds = millisecondsToEnd(
            [this] { control<QAction>(mainWindow.get(), QStringLiteral("save"))->trigger(); },
            [this] { return !prompts->saveDialogStartPaths.isEmpty(); },
            [this] { test::closeAsTheWindowSystemDoes(mainWindow.get()); });
        QVERIFY2(milliseconds >= 0 && milliseconds < 500,
                 qPrintable(QStringLiteral("%1 ms").arg(milliseconds)));
        QVERIFY(!mainWindow->isVisible());
        finishWrites(std::chrono::seconds(20));
        const std::string expected = encodeBoxText(viewOf(text)).bytes;
        QCOMPARE(directory->read("saved.txt").size(), expected.size());
        COMPARE_BYTES(directory->read("saved.txt"), expected);
        QCOMPARE(directory->names(), std::set<std::string>({"fot.dat", "saved.txt"}));
        QVERIFY(prompts->saidNothing());
    }

    // Work that fails after the user has ended the program tells nothing: neither a save the
    // main window began nor the footer window's reading of its file brings up a box once the
    // windows are gone.
    void noBoxAfterTheEnd() {
        std::filesystem::remove(*directory / "fot.dat");
        std::filesystem::create_directory(*directory / "fot.dat");
        prompts->savePathAnswers.push_back(fromPath(*directory / "no" / "such.txt"));
        QCOMPARE(runProgramUntilItEnds([this] {
                     mainWindow = std::make_unique<Form1>(directory->path(), *prompts,
                                                          Form1::AboutBoxFactory{}, clock());
                     mainWindow->show();
                     control<QAction>(mainWindow.get(), QStringLiteral("save"))->trigger();
                     control<QAction>(mainWindow.get(), QStringLiteral("exit"))->trigger();
                 }),
                 0);
        finishWrites(std::chrono::seconds(20));
        QTest::qWait(200);
        QVERIFY2(prompts->saidNothing(), qPrintable(prompts->warnings.join(u'\n')));
    }

    void closingTheWindowEndsTheProgramToo() {
        trigger(mainWindow.get(), QStringLiteral("settei"));
        trigger(mainWindow.get(), QStringLiteral("ver"));
        // Closing the main window must end the loop by itself although two other windows are still
        // open.
        QCOMPARE(runProgramUntilItEnds([this] { mainWindow->close(); }), 0);
        expectTheOtherWindowsGoWithTheMainWindow();
    }

    void menusCarryTheirCaptionsAndAccessKeys() {
        const auto action = [this](const char* name) {
            return control<QAction>(mainWindow.get(), QString::fromLatin1(name));
        };
        // The ampersand marks the access key that follows it, so it belongs to the expected text.
        QCOMPARE(action("save")->text(), QStringLiteral("名前を付けて保存(&S)"));
        QCOMPARE(action("exit")->text(), QStringLiteral("終了"));
        QCOMPARE(action("settei")->text(), QStringLiteral("設定(&P)"));
        QCOMPARE(action("ver")->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
        QVERIFY(action("sepa")->isSeparator());
        QVERIFY(action("separe")->isSeparator());
        // The accessible name is what a screen reader announces for a box that has no text of its
        // own.
        QCOMPARE(field(1)->accessibleName(), QStringLiteral("ﾀｲﾄﾙ名"));
        QCOMPARE(editingBox()->accessibleName(), QStringLiteral("ここで編集"));
    }
};

// Gives the program a main with a QApplication, which widgets need. The moc file included after it
// is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
