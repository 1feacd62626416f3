#include "box_text.h"
#include "form1.h"
#include "gui_test_support.h"
#include "header_document.h"
#include "qt_strings.h"
#include "temporary_directory.h"
#include "text_lines.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace zettori;
using namespace zettori::ui;

class Form1Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TemporaryDirectory> directory;
    std::unique_ptr<test::FakePrompts> prompts;
    std::unique_ptr<Form1> form;
    int aboutBoxesMade = 0;

    template <typename T> T* control(const char* name) {
        auto* found = form->findChild<T*>(QString::fromLatin1(name));
        Q_ASSERT_X(found, "control", name);
        return found;
    }
    QLineEdit* field(int number) {
        return control<QLineEdit>(qPrintable(QStringLiteral("text%1").arg(number)));
    }
    QPlainTextEdit* editingBox() { return control<QPlainTextEdit>("text11"); }
    void trigger(const char* action) { control<QAction>(action)->trigger(); }
    void preview() { QTest::mouseClick(control<QPushButton>("look"), Qt::LeftButton); }

    static QWidget* topLevel(const QString& name) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name) {
                return widget;
            }
        }
        return nullptr;
    }

    std::string hedDat() const { return directory->read("hed.dat"); }

    // Runs the application's own event loop until the program ends; 1 when it never does.
    int runProgramUntilItEnds(const std::function<void()>& action) {
        QTimer::singleShot(0, this, action);
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(1); });
        return QApplication::exec();
    }

    HeaderDocument initialDocument() const {
        HeaderDocument document;
        document.fields.Comment = kInitialComment;
        document.separatorPattern = u"----";
        document.leftMark = u"【";
        document.rightMark = u"】";
        document.date =
            toU16(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        return document;
    }

private slots:
    void init() {
        directory = std::make_unique<test::TemporaryDirectory>();
        prompts = std::make_unique<test::FakePrompts>();
        aboutBoxesMade = 0;
        form = std::make_unique<Form1>(directory->path(), *prompts, [this] {
            ++aboutBoxesMade;
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("aboutBox"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            return box;
        });
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() {
        form.reset();
        test::processDeferredDeletes();
        prompts.reset();
        directory.reset();
    }

    void startsCentredWithTheInitialTextsAndTheFooterWindowHidden() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Zettori"));
        for (int i = 1; i <= 9; ++i) {
            QCOMPARE(field(i)->text(), QString());
        }
        QCOMPARE(boxText(control<QPlainTextEdit>("text10")), QStringLiteral("コメント：\r\n"));
        QCOMPARE(control<QComboBox>("combo1")->currentText(), QStringLiteral("----"));
        QCOMPARE(control<QComboBox>("Combo4")->currentText(), QStringLiteral("【..】"));
        QCOMPARE(control<QComboBox>("combo1")->count(), 10);
        QCOMPARE(control<QComboBox>("Combo4")->count(), 9);
        QCOMPARE(boxText(editingBox()), QString());
        QCOMPARE(QApplication::focusWidget(), field(1));
        const QPoint screenCentre = form->screen()->availableGeometry().center();
        QVERIFY((form->geometry().center() - screenCentre).manhattanLength() < 40);
        QWidget* footerWindow = topLevel(QStringLiteral("Form2"));
        QVERIFY(footerWindow && !footerWindow->isVisible());
        QCOMPARE(directory->read("fot.dat"), std::string());
    }

    void previewWithoutInputGivesTheInitialDocument() {
        directory->write("fot.dat", "footer\r\n");
        preview();
        const std::string expected = buildHeaderDocument(initialDocument());
        QCOMPARE(hedDat(), expected);
        QCOMPARE(boxText(editingBox()), toQString(ReadAllLines(expected) + u"footer\r\n"));
        QVERIFY(prompts->saidNothing());
    }

    void choosingABracketStyleFromTheListSetsTheMarks() {
        auto* brackets = control<QComboBox>("Combo4");
        brackets->setFocus();
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(brackets, Qt::Key_Down);
        }
        QCOMPARE(brackets->currentText(), QStringLiteral("(..)"));
        preview();
        QVERIFY(hedDat().find("\r\n( \xC0\xB2\xC4\xD9\x96\xBC )\r\n") != std::string::npos);
    }

    void typingABracketStyleLeavesTheMarks() {
        auto* brackets = control<QComboBox>("Combo4");
        brackets->setFocus();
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
        setBoxText(editingBox(), QStringLiteral("編集中"));
        control<QComboBox>("combo1")->setEditText(QStringLiteral("☆☆"));
        QTest::mouseClick(control<QPushButton>("reset"), Qt::LeftButton);
        for (int i = 1; i <= 9; ++i) {
            QCOMPARE(field(i)->text(), QString());
        }
        QCOMPARE(boxText(control<QPlainTextEdit>("text10")), QStringLiteral("コメント：\r\n"));
        QCOMPARE(boxText(editingBox()), QStringLiteral("編集中"));
        QCOMPARE(control<QComboBox>("combo1")->currentText(), QStringLiteral("☆☆"));
    }

    void previewTakesTheTypedTextsAndReplacesEdits() {
        field(1)->setFocus();
        test::typeText(field(1), QStringLiteral(" ﾃｽﾄ題名 "));
        control<QComboBox>("combo1")->setEditText(QString());
        setBoxText(editingBox(), QStringLiteral("消える編集"));
        preview();
        HeaderDocument document = initialDocument();
        document.fields.Title = u" ﾃｽﾄ題名 ";
        document.separatorPattern.clear();
        QCOMPARE(hedDat(), buildHeaderDocument(document));
        QVERIFY(boxText(editingBox()).startsWith(QStringLiteral("\r\n【 ﾀｲﾄﾙ名 】 ﾃｽﾄ題名 \r\n")));
    }

    void failedPreviewLeavesTheEditingBoxAndSaysWhy() {
        std::filesystem::create_directory(directory->path() / "hed.dat");
        setBoxText(editingBox(), QStringLiteral("そのまま"));
        preview();
        QCOMPARE(boxText(editingBox()), QStringLiteral("そのまま"));
        QCOMPARE(prompts->warnings.size(), 1);
        QVERIFY(prompts->warnings.front().contains(QStringLiteral("hed.dat")));
    }

    void previewNamesTheFieldOfAnUnencodableCharacter() {
        field(5)->setFocus();
        test::typeText(field(5), QStringLiteral("作者😀"));
        preview();
        QCOMPARE(prompts->warnings.size(), 1);
        QVERIFY(prompts->warnings.front().contains(QStringLiteral("作　者")));
        QVERIFY(prompts->warnings.front().contains(QStringLiteral("U+1F600")));
        QVERIFY(boxText(editingBox()).contains(QStringLiteral("】作者?\r\n")));
    }

    void tabVisitsTheControlsInOrder() {
        field(1)->setFocus();
        QStringList visited;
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
        QVERIFY(!std::filesystem::exists(directory->path() / "hed.dat"));
        auto* comment = control<QPlainTextEdit>("text10");
        comment->setFocus();
        comment->moveCursor(QTextCursor::End);
        QTest::keyClick(comment, Qt::Key_Return);
        QCOMPARE(boxText(comment), QStringLiteral("コメント：\r\n\r\n"));
    }

    void controlsStandWhereTheirTwipsSay() {
        const int dpi = form->logicalDpiX();
        const auto pixels = [dpi](int twips) { return twipsToPixels(twips, dpi); };
        QCOMPARE(editingBox()->geometry(),
                 QRect(pixels(5760), pixels(360), pixels(6015), pixels(5055)));
        QCOMPARE(field(9)->geometry(),
                 QRect(pixels(1200), pixels(3165), pixels(2595), pixels(315)));
        QCOMPARE(control<QPushButton>("look")->geometry(),
                 QRect(pixels(120), pixels(2520), pixels(1335), pixels(375)));
        form->resize(form->size() * 2);
        QCOMPARE(editingBox()->geometry(),
                 QRect(pixels(5760), pixels(360), pixels(6015), pixels(5055)));
    }

    void settingsEntryShowsOneFooterWindow() {
        trigger("settei");
        trigger("settei");
        QWidget* footerWindow = topLevel(QStringLiteral("Form2"));
        QVERIFY(footerWindow && footerWindow->isVisible());
        int footerWindows = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            footerWindows += widget->objectName() == QStringLiteral("Form2");
        }
        QCOMPARE(footerWindows, 1);
    }

    void versionEntryShowsOneAboutBox() {
        trigger("ver");
        trigger("ver");
        QCOMPARE(aboutBoxesMade, 1);
        QVERIFY(topLevel(QStringLiteral("aboutBox"))->isVisible());
        topLevel(QStringLiteral("aboutBox"))->close();
        test::processDeferredDeletes();
        trigger("ver");
        QCOMPARE(aboutBoxesMade, 2);
    }

    void exitEndsTheProgramWithItsWindows() {
        trigger("settei");
        trigger("ver");
        QCOMPARE(runProgramUntilItEnds([this] { trigger("exit"); }), 0);
        QVERIFY(!topLevel(QStringLiteral("Form2")));
        QVERIFY(!topLevel(QStringLiteral("aboutBox")));
        QVERIFY(prompts->saidNothing());
    }

    void closingTheWindowEndsTheProgramToo() {
        trigger("settei");
        QCOMPARE(runProgramUntilItEnds([this] { form->close(); }), 0);
        QVERIFY(!topLevel(QStringLiteral("Form2")));
    }

    void menusCarryTheirCaptionsAndAccessKeys() {
        QCOMPARE(control<QAction>("save")->text(), QStringLiteral("名前を付けて保存(&S)"));
        QCOMPARE(control<QAction>("exit")->text(), QStringLiteral("終了"));
        QCOMPARE(control<QAction>("settei")->text(), QStringLiteral("設定(&P)"));
        QCOMPARE(control<QAction>("ver")->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
        QVERIFY(control<QAction>("sepa")->isSeparator());
        QVERIFY(control<QAction>("separe")->isSeparator());
        QCOMPARE(field(1)->accessibleName(), QStringLiteral("ﾀｲﾄﾙ名"));
        QCOMPARE(editingBox()->accessibleName(), QStringLiteral("ここで編集"));
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
