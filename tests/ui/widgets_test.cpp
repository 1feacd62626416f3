#include "box_text.h"
#include "choice_combo_box.h"
#include "gui_test_support.h"
#include "japanese_fonts.h"
#include "one_line_text.h"
#include "qt_strings.h"
#include "save_dialog.h"
#include "system_prompts.h"
#include "temporary_directory.h"
#include "text/box_lines.h"
#include "text/cp932.h"
#include "twips.h"
#include "unencodable_report.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zettori;
using namespace zettori::ui;

// A bracket box with two entries, and a field after it to take the focus.
struct ChoiceBoxWindow : QWidget {
    ChoiceBoxWindow() {
        next->move(0, 60);
        show();
    }
    ChoiceComboBox* combo =
        new ChoiceComboBox(QStringLiteral("Combo4"), QStringLiteral("括弧"),
                           {QStringLiteral("【..】"), QStringLiteral("(..)")}, this);
    QLineEdit* next = new QLineEdit(this);
    QSignalSpy chosen{combo, &ChoiceComboBox::chosen};
};

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void choiceComboBoxReportsChoicesNotTyping() {
        ChoiceBoxWindow window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ChoiceComboBox* combo = window.combo;
        QSignalSpy& chosen = window.chosen;
        combo->setFocus();

        // Selecting everything makes the typed text replace the current entry. It equals the
        // second entry, yet neither typing, Return nor the loss of focus may raise chosen, and no
        // third entry may be added.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, "(..)");
        QTest::keyClick(combo, Qt::Key_Return);
        window.next->setFocus();
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(combo->currentText(), QStringLiteral("(..)"));
        QCOMPARE(combo->count(), 2);

        combo->setFocus();
        // Typing left the second entry current, so Up moves to the first. A move by key counts as
        // a choice.
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(combo->currentText(), QStringLiteral("【..】"));

        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        const QRect item = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(chosen.count(), 2); // choosing the entry already shown counts again
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(chosen.count(), 2);
    }

    // A list closed with Esc is no choice: an entry's text committed afterwards by an input
    // method, and then a change of focus, which makes QComboBox report an activation, raise
    // nothing.
    void choiceComboBoxForgetsAListClosedWithoutAChoice() {
        ChoiceBoxWindow window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ChoiceComboBox* combo = window.combo;
        QSignalSpy& chosen = window.chosen;
        combo->setFocus();
        combo->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(combo->view()->window()));
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        // The list must be gone before the text is committed, or the test would not cover what
        // happens after closing.
        QTRY_VERIFY(!combo->view()->isVisible());
        combo->lineEdit()->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("(..)"));
        QCoreApplication::sendEvent(combo->lineEdit(), &commit);
        window.next->setFocus();
        QCOMPARE(combo->currentText(), QStringLiteral("(..)"));
        QCOMPARE(chosen.count(), 0);
    }

    // What the user types is what the box holds: no entry's text is completed into it, so a
    // separator typed as "-" stays "-" rather than becoming the entry "----".
    void choiceComboBoxCompletesNothingTyped() {
        ChoiceBoxWindow window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ChoiceComboBox* combo = window.combo;
        combo->addItem(QStringLiteral("----"));
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, "-");
        window.next->setFocus();
        QCOMPARE(combo->currentText(), QStringLiteral("-"));
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, "(");
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(combo->currentText(), QStringLiteral("("));
    }

    // Whichever way a text with line breaks reaches a one-line box, the box holds what it shows:
    // the text with a space for each break, and the rest of the box's text kept around it.
    void oneLineBoxesTurnLineBreaksIntoSpaces() {
        // Holds each kind of break: LF, CR LF and a lone CR. CR LF counts as one break, so the
        // four letters are parted by three spaces, not four.
        const QString broken = QStringLiteral("x\ny\r\nz\rw");
        const QString expected = QStringLiteral("x y z wabc");
        const std::pair<const char*, std::function<void(QLineEdit*)>> ways[] = {
            {"typing", [&](QLineEdit* box) { test::typeText(box, broken); }},
            {"pasting",
             [&](QLineEdit* box) {
                 QGuiApplication::clipboard()->setText(broken);
                 QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
             }},
            {"an input method",
             [&](QLineEdit* box) {
                 QInputMethodEvent event;
                 event.setCommitString(broken);
                 QCoreApplication::sendEvent(box, &event);
             }},
            {"dropping",
             [&](QLineEdit* box) {
                 QMimeData data;
                 data.setText(broken);
                 // One pixel from the left edge, so that the drop lands before the text already
                 // there. The enter event goes first, as in a real drag, and data has to outlive
                 // both events.
                 const QPointF at(1, box->height() / 2);
                 QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
                 QCoreApplication::sendEvent(box, &enter);
                 QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                 QCoreApplication::sendEvent(box, &drop);
             }},
        };
        for (const auto& [way, insert] : ways) {
            QWidget window;
            auto* box = new QLineEdit(QStringLiteral("abc"), &window);
            keepToOneLine(box);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            box->setFocus();
            box->setCursorPosition(0);
            insert(box);
            // Typed breaks leave nothing behind, not even a space. The cursor is therefore
            // expected at 4 after typing and at 7 after the other ways.
            const QString shown =
                QByteArray(way) == "typing" ? QStringLiteral("xyzwabc") : expected;
            QVERIFY2(box->text() == shown,
                     qPrintable(QStringLiteral("%1: %2").arg(way, box->text())));
            // The cursor stands right after what went in, before the text that was there.
            QVERIFY2(box->cursorPosition() == shown.indexOf(QStringLiteral("abc")),
                     qPrintable(QStringLiteral("%1: at %2").arg(way).arg(box->cursorPosition())));
        }
        // setText replaces the whole text without any input event. Here a break at the very end
        // must still become a space.
        QLineEdit set;
        keepToOneLine(&set);
        set.setText(QStringLiteral("first\nsecond\r\nthird\r"));
        QCOMPARE(set.text(), QStringLiteral("first second third "));
    }

    void oneLineBoxesTakeTextsOfAnyLength() {
        // QLineEdit cuts its text at 32767 characters by default, so 40000 fit only if
        // keepToOneLine raises that limit.
        const QString longText(40000, QLatin1Char('x'));
        QLineEdit box;
        keepToOneLine(&box);
        box.setText(longText);
        QCOMPARE(box.text(), longText);
        QComboBox combo;
        // A combo box has no line edit until it is editable, so this must come before
        // keepToOneLine.
        combo.setEditable(true);
        keepToOneLine(&combo);
        combo.setEditText(longText);
        QCOMPARE(combo.currentText(), longText);
    }

    // The header lines up only when every code page 932 byte takes one column on the screen.
    void editingFontGivesEachByteOneColumn() {
        const QFontMetricsF metrics(fixedGothicFont(9));
        // One hyphen sets the column. Three rows of 76 bytes must then be equally wide: 76
        // hyphens, 38 stars and 38 kanji, the last two at two bytes a character.
        const qreal column = metrics.horizontalAdvance(QLatin1Char('-'));
        QCOMPARE(metrics.horizontalAdvance(QString(76, QLatin1Char('-'))), 76 * column);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("☆☆").repeated(19)), 76 * column);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("漢").repeated(38)), 76 * column);
        QStringList misfits;
        for (int lead = 0x20; lead <= 0xFC; ++lead) {
            // Printable ASCII and the half-width katakana from A1 to DF are single bytes. Values
            // that are neither these nor a standard lead, such as 7F, A0 or F0 to F9, leave the
            // inner loop at once.
            const bool single = lead < 0x7F || (lead >= 0xA1 && lead <= 0xDF);
            const bool standardLead = (lead >= 0x81 && lead <= 0x9F) ||
                                      (lead >= 0xE0 && lead <= 0xEF) ||
                                      (lead >= 0xFA && lead <= 0xFC);
            // A single byte gets one pass with an unused trail of 0; a lead byte is tried with
            // each trail from 40 to FC.
            for (int trail = single ? 0 : 0x40; trail <= (single ? 0 : 0xFC); ++trail) {
                if (!single && !standardLead) {
                    break;
                }
                const std::string bytes =
                    single ? std::string(1, char(lead)) : std::string{char(lead), char(trail)};
                const std::u16string text = decodeCp932(bytes);
                // Passes over pairs that do not decode to one character, since they have no width
                // to check.
                if (text.size() != 1 || text[0] == u'\uFFFD') {
                    continue;
                }
                const qreal width = metrics.horizontalAdvance(toQString(text));
                // The comparison is exact: one column for a single byte, two for a pair. Misfits
                // are collected so that a failure names them all at once.
                if (width != column * static_cast<qreal>(bytes.size())) {
                    misfits << toQString(text);
                }
            }
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char(' '))));
    }

    void twipsBecomePixelsAtTheScreensResolution() {
        // A twip is 1/1440 inch, so the result is twips times dpi over 1440: 5760 twips at 144 dpi
        // give 576 pixels.
        QCOMPARE(twipsToPixels(1440, 96), 96);
        QCOMPARE(twipsToPixels(5760, 96), 384);
        QCOMPARE(twipsToPixels(5760, 144), 576);
        QCOMPARE(twipsToPixels(315, 144), 32); // 31.5 rounds up
        QWidget form;
        auto* box = new QWidget(&form);
        box->setObjectName(QStringLiteral("box"));
        // Left, top, width and height in twips for the child with this object name: 1, 0.5, 2 and
        // 0.25 inches, which at 96 dpi is 96, 48, 192 and 24 pixels.
        const ControlPlacement placement[] = {{"box", 1440, 720, 2880, 360}};
        placeControls(&form, placement);
        const qreal dpi = form.logicalDpiX();
        QCOMPARE(box->geometry(),
                 QRect(qRound(dpi), qRound(dpi / 2), qRound(2 * dpi), qRound(dpi / 4)));
    }

    void boxesSpeakCrLfAtTheirBoundary() {
        QPlainTextEdit box;
        // The no-break space is there because QPlainTextEdit::toPlainText would turn it into an
        // ordinary space, while boxText must keep it.
        setBoxText(&box, QStringLiteral("a\r\nb\r\n\u00A0c"));
        QCOMPARE(box.blockCount(), 3);
        QCOMPARE(boxText(&box), QStringLiteral("a\r\nb\r\n\u00A0c"));
        box.moveCursor(QTextCursor::End);
        // Shift+Return puts a line separator inside the paragraph instead of starting a new one;
        // boxText still has to give CR LF for it.
        QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(boxText(&box), QStringLiteral("a\r\nb\r\n\u00A0c\r\n"));
    }

    // Each character once, in the order of its first place, with how often and on which lines
    // it stands; a text of one line gives no line.
    void unencodableCharactersAreListedWithTheirLines() {
        const struct {
            QString text;
            QString listed;
        } cases[] = {
            {QStringLiteral("a\r\nbé\r\n\r\n😀"),
             QStringLiteral("「é」(U+00E9): 2 行目\n「😀」(U+1F600): 4 行目")},
            {QStringLiteral("🌸é🌸\r\n\r\n🌸"),
             QStringLiteral("「🌸」(U+1F338): 3 か所 (1, 3 行目)\n「é」(U+00E9): 1 行目")},
            {QStringLiteral("🌸 と 🌸"), QStringLiteral("「🌸」(U+1F338): 2 か所")},
            {QStringLiteral("é"), QStringLiteral("「é」(U+00E9)")},
            {QStringLiteral("é\r\né\r\né\r\né\r\né\r\né"),
             QStringLiteral("「é」(U+00E9): 6 か所 (1, 2, 3, 4, 5 行目ほか)")},
        };
        for (const auto& [text, listed] : cases) {
            QCOMPARE(describeUnencodable(text, encodeCp932(toU16(text)).unencodable), listed);
        }
        // A box's raw text ends its lines at paragraph and line separators.
        const QString raw = QStringLiteral("a\u2029bé\u2028\u2028😀");
        QCOMPARE(describeUnencodable(raw, encodeBoxText(toU16(raw)).unencodable),
                 QStringLiteral("「é」(U+00E9): 2 行目\n「😀」(U+1F600): 4 行目"));
        QString many;
        for (char32_t c = U'À'; c < U'À' + 22; ++c) {
            many += QString::fromUcs4(&c, 1);
        }
        QCOMPARE(
            describeUnencodable(many, encodeCp932(toU16(many)).unencodable).split(u'\n').back(),
            QStringLiteral("ほか 2 種類の文字"));
        QCOMPARE(describeUnencodableSources({{QStringLiteral("ﾀｲﾄﾙ名"), QStringLiteral("ok")}}),
                 QString());
    }

    void saveDialogFiltersShowTheFileTypes() {
        // Qt takes the pattern from the last pair of parentheses, so one is appended even where
        // the description already ends in its own.
        QCOMPARE(nameFilterOf({QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)"), QStringLiteral("*.txt")}),
                 QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt) (*.txt)"));
        QCOMPARE(nameFilterOf({QStringLiteral("all file"), QStringLiteral("*.*")}),
                 QStringLiteral("all file (*.*)"));
    }

    // The dialog itself never asks before an existing file is named, since the save command asks
    // its own question; a last path whose folder is gone starts at the nearest folder still there.
    void systemSaveDialogLeavesTheQuestionToTheCommand() {
        const test::TemporaryDirectory directory;
        directory.write("doc.txt", "old");
        const QString folder = QDir::fromNativeSeparators(fromPath(directory.path()));
        QStringList dialogsShown;
        QTimer answering;
        // Each tick answers whichever dialog is open at the time. A question box is recorded and
        // answered too, so an unwanted one fails the last comparison instead of blocking the test.
        QObject::connect(&answering, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                dialogsShown << QStringLiteral("question");
                box->button(QMessageBox::Yes)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialogsShown
                    << dialog->directory().absolutePath() + QLatin1Char('|') +
                           dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                // accept is protected in QFileDialog, hence the call by name. Being queued, it
                // runs after this callback has returned.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        answering.start(50);
        SystemPrompts prompts;
        const QList<FileType> types{{QStringLiteral("all file"), QStringLiteral("*.*")}};
        QCOMPARE(prompts.askSavePath(nullptr, folder + QStringLiteral("/doc.txt"), types),
                 folder + QStringLiteral("/doc.txt"));
        // Neither gone nor deeper exists, so the dialog falls back to folder and keeps the name
        // new.txt.
        QCOMPARE(
            prompts.askSavePath(nullptr, folder + QStringLiteral("/gone/deeper/new.txt"), types),
            folder + QStringLiteral("/new.txt"));
        QCOMPARE(dialogsShown, QStringList({folder + QStringLiteral("|doc.txt"),
                                            folder + QStringLiteral("|new.txt")}));
    }

    // The dialog shows each description exactly as the filter text gives it, pattern or none,
    // and adds no extension to a name typed without one.
    void systemSaveDialogShowsTheDescriptionsAndSavesNamesAsTyped() {
        const test::TemporaryDirectory directory;
        const QString folder = QDir::fromNativeSeparators(fromPath(directory.path()));
        QStringList shownTypes;
        // Starts as something other than the expected empty suffix, so the last check fails if the
        // dialog was never read.
        QString defaultSuffix = QStringLiteral("unread");
        test::whenModalShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < types->count(); ++i) {
                shownTypes << types->itemText(i);
            }
            defaultSuffix = dialog->defaultSuffix();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("typed"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        SystemPrompts prompts;
        // The bar that ends the filter text must not produce a fourth type. The path offered ends
        // in .txt, yet the typed name comes back without an extension.
        QCOMPARE(
            prompts.askSavePath(nullptr, folder + QStringLiteral("/first.txt"),
                                parseFilterText(QStringLiteral(
                                    "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|ﾍｯﾀﾞｰﾌｧｲﾙ(*.hed)|*.hed|all file|*.*|"))),
            folder + QStringLiteral("/typed"));
        QCOMPARE(shownTypes,
                 QStringList({QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)"), QStringLiteral("ﾍｯﾀﾞｰﾌｧｲﾙ(*.hed)"),
                              QStringLiteral("all file")}));
        QCOMPARE(defaultSuffix, QString());
    }

    void systemQuestionHasYesDefaultNoAndTheTitle() {
        QWidget parent;
        parent.show();
        SystemPrompts prompts;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString defaultButton;
        test::whenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            icon = box->icon();
            defaultButton = box->defaultButton()->text();
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(
            !prompts.askYesNo(&parent, QStringLiteral("上書きしますか？"), Prompts::Default::Yes));
        QCOMPARE(title, QStringLiteral("Zettori"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(defaultButton, QMessageBox(QMessageBox::Warning, {}, {}, QMessageBox::Yes)
                                    .button(QMessageBox::Yes)
                                    ->text());
    }
    // Like Windows' own Yes/No box, the question has no way out but its two buttons.
    void systemQuestionIgnoresEscAndTheCloseBox() {
        QWidget parent;
        parent.show();
        SystemPrompts prompts;
        bool stillShown = false;
        test::whenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            QCoreApplication::processEvents();
            stillShown = box->isVisible();
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(
            prompts.askYesNo(&parent, QStringLiteral("上書きしますか？"), Prompts::Default::Yes));
        QVERIFY(stillShown);
    }

    // The program's own questions take the safe answer, No, on Enter, on Esc and at the close box.
    void systemQuestionWithNoDefaultTakesNoOnEscAndTheCloseBox() {
        QWidget parent;
        parent.show();
        SystemPrompts prompts;
        const std::function<void(QMessageBox*)> answers[] = {
            [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
            [](QMessageBox* box) { box->close(); },
            [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
        };
        for (const auto& answer : answers) {
            QString defaultButton;
            test::whenModalShown([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                defaultButton = box->defaultButton()->text();
                answer(box);
            });
            QVERIFY(!prompts.askYesNo(&parent, QStringLiteral("「?」にして書き込みますか？"),
                                      Prompts::Default::No));
            QCOMPARE(defaultButton, QMessageBox(QMessageBox::Warning, {}, {}, QMessageBox::No)
                                        .button(QMessageBox::No)
                                        ->text());
        }
    }

    // A box of one window stays in front when another window of the program is made active:
    // the activation goes back to the box.
    void systemBoxesStayInFrontOfEveryWindow() {
        QWidget footer;
        // The warning is given this button, not its window; the box must still get footer as its
        // parent.
        auto* okButton = new QPushButton(QStringLiteral("OK"), &footer);
        QWidget main;
        footer.show();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&footer));
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        SystemPrompts prompts;
        bool shown = false;
        bool boxStayedActive = false;
        test::whenModalShown([&](QWidget* modal) {
            shown = true;
            QCOMPARE(modal->parentWidget(), &footer);
            main.activateWindow();
            // Leaves time for main to be activated and for the activation to go back to the box.
            QTest::qWait(100);
            boxStayedActive = QApplication::activeWindow() == modal;
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
        prompts.warn(okButton, QStringLiteral("changed"));
        // Fails if no box came up, in which case the checks inside the lambda never ran.
        QVERIFY(shown);
        QVERIFY(boxStayedActive);
    }
};

// The moc output is included after the class because Q_OBJECT is used in a source file and not in
// a header.
QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
