#include "box_text.h"
#include "documents/header_document.h"
#include "documents/header_reading.h"
#include "qt_strings.h"
#include "text/cp932.h"
#include "window_test.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace zettori;
using namespace zettori::ui;

namespace {

// What the user types and chooses in the main window.
struct Inputs {
    const char* name;
    QStringList fields;
    QString comment;
    QString separator;
    int bracketRow;
};

// A text as it comes back from a file: what code page 932 cannot hold as "?".
QString asWritten(const QString& text) {
    return toQString(decodeCp932(encodeCp932(viewOf(text)).bytes));
}

} // namespace

class HeaderLoadingTest : public QObject, test::WindowTest {
    Q_OBJECT

private:
    std::filesystem::path hedDatPath() const { return directory->path() / "hed.dat"; }
    void load() const { trigger(mainWindow.get(), QStringLiteral("load")); }

    // Chooses an entry of the bracket box's list with the arrow keys, as the user does.
    void chooseBracketStyle(int row) const {
        QComboBox* brackets = comboBox("Combo4");
        brackets->setFocus();
        for (int step = 0; step < brackets->count(); ++step) {
            QTest::keyClick(brackets, Qt::Key_Up);
        }
        for (int step = 0; step < row; ++step) {
            QTest::keyClick(brackets, Qt::Key_Down);
        }
    }

    void enter(const Inputs& inputs) const {
        for (int i = 1; i <= 9; ++i) {
            field(i)->setText(inputs.fields.value(i - 1));
        }
        setBoxText(commentBox(), inputs.comment);
        comboBox("combo1")->setEditText(inputs.separator);
        chooseBracketStyle(inputs.bracketRow);
    }

    // Everything the user sees in the boxes.
    QStringList boxTexts() const {
        QStringList texts;
        for (int i = 1; i <= 9; ++i) {
            texts << field(i)->text();
        }
        texts << boxText(commentBox()) << comboBox("combo1")->currentText()
              << comboBox("Combo4")->currentText() << editingText();
        return texts;
    }

    // Other texts in every box and another bracket pair than before.
    void changeEverything() const {
        enter({"other", QStringList(9, QStringLiteral("他")), QStringLiteral("他の\r\nコメント"),
               QStringLiteral("～"), 7});
        comboBox("Combo4")->setEditText(QStringLiteral("typed"));
    }

private slots:
    // The tests compare the header of one preview with that of a later one, which a midnight in
    // between would change: the clock stands on one day.
    void init() {
        startFresh();
        fixedDay = QDate(2027, 1, 3);
        openMainWindow();
    }

    void cleanup() { tidyUp(); }

    void entryStandsFirstInTheFileMenu() {
        const QList<QAction*> entries =
            control<QMenu>(mainWindow.get(), QStringLiteral("file"))->actions();
        QCOMPARE(entries.at(0)->objectName(), QStringLiteral("load"));
        QCOMPARE(entries.at(0)->text(), QStringLiteral("前回の内容を読み込む(&L)"));
        QVERIFY(entries.at(0)->shortcut().isEmpty());
        QCOMPARE(entries.at(1)->objectName(), QStringLiteral("save"));
    }

    // A preview, the entry and another preview write the same bytes, also when the program was
    // started again in between, whatever the user typed: texts that hold the marks, the labels
    // or the separator, empty ones, half-width katakana and characters that were written as "?".
    void previewAfterLoadingWritesTheSameHeader() {
        const Inputs cases[] = {
            {"all kinds of texts",
             {QStringLiteral(" ﾀｲﾄﾙ名 "), QStringLiteral("【..】"), QStringLiteral("題名😀"),
              QString(), QStringLiteral("?"), QStringLiteral("ｱｲｳ  "),
              QStringLiteral("】 種  別 】"), QStringLiteral("\t"), QStringLiteral("----")},
             QStringLiteral("コメント：\r\n\r\nécrit\r\n"),
             QStringLiteral("☆-"),
             2},
            {"empty texts", {}, QString(), QString(), 8},
        };
        for (const Inputs& inputs : cases) {
            for (const bool restart : {false, true}) {
                openMainWindow();
                enter(inputs);
                preview();
                const std::string written = hedDat();
                QStringList shown;
                for (const QString& text : boxTexts().mid(0, 11)) {
                    shown << asWritten(text);
                }
                if (restart) {
                    openMainWindow();
                } else {
                    changeEverything();
                    prompts->yesNoAnswers = {true};
                }
                prompts->warnings.clear();
                const QString editing = editingText();
                load();
                QCOMPARE(prompts->questions.size(), restart ? 0 : 1);
                prompts->questions.clear();
                QVERIFY2(prompts->saidNothing(), qPrintable(prompts->warnings.join(u'\n')));
                QCOMPARE(editingText(), editing);
                QCOMPARE(boxTexts().mid(0, 11), shown);
                QCOMPARE(comboBox("Combo4")->currentText(),
                         toQString(kBracketStyles[inputs.bracketRow].listText));
                QCOMPARE(comboBox("Combo4")->currentIndex(), inputs.bracketRow);
                preview();
                QVERIFY2(hedDat() == written, inputs.name);
                QVERIFY2(prompts->saidNothing(), inputs.name); // no "?" is left to report
            }
        }
    }

    // Texts typed since the start, the last preview or the last reading are not read over
    // unasked: No, the question's default, keeps them and reads nothing.
    void asksBeforeReadingOverTypedTexts() {
        const QString question =
            QStringLiteral("入力した内容は前回の内容に置き換わり、元に戻せません。\n"
                           "前回の内容を読み込みますか？");
        load(); // nothing typed since the start: read at once, and refused, as none was written
        QVERIFY(prompts->questions.isEmpty());
        QCOMPARE(prompts->warnings.size(), 1);
        enter({"first", {QStringLiteral("題名")}, QStringLiteral("一行"), QStringLiteral("=-"), 3});
        preview();
        prompts->warnings.clear();
        load(); // nothing typed since the preview
        QVERIFY(prompts->saidNothing());

        const std::function<void()> typings[] = {
            [this] { test::typeText(field(1), QStringLiteral("追記")); },
            [this] {
                commentBox()->moveCursor(QTextCursor::End);
                test::typeText(commentBox(), QStringLiteral("追記"));
            },
            [this] { comboBox("combo1")->setEditText(QStringLiteral("～")); },
            [this] { comboBox("Combo4")->setEditText(QStringLiteral("typed")); },
        };
        for (const auto& type : typings) {
            type();
            const QStringList typed = boxTexts();
            load();
            QCOMPARE(prompts->questions, QStringList{question});
            QCOMPARE(prompts->questionDefaults, QList{Prompts::Default::No});
            QCOMPARE(boxTexts(), typed);
            prompts->yesNoAnswers = {true};
            load();
            QCOMPARE(prompts->questions.size(), 2);
            QCOMPARE(boxTexts().mid(0, 11), QStringList({QStringLiteral("題名"),
                                                         {},
                                                         {},
                                                         {},
                                                         {},
                                                         {},
                                                         {},
                                                         {},
                                                         {},
                                                         QStringLiteral("一行"),
                                                         QStringLiteral("=-")}));
            prompts->questions.clear();
            prompts->questionDefaults.clear();
            load(); // nothing typed since the reading
            QVERIFY(prompts->saidNothing());
        }
    }

    // A line box takes no more than 32767 characters unless told otherwise.
    void aTextLongerThanALineBoxTakesComesBackWhole() {
        HeaderDocument document;
        document.fields.Title.assign(40000, u'x');
        ApplyBracketStyle(u"【..】", document.leftMark, document.rightMark);
        document.date = u"2026/12/20";
        directory->write("hed.dat", buildHeaderDocument(document));
        load();
        QVERIFY(prompts->saidNothing());
        QCOMPARE(field(1)->text().size(), 40000);
    }

    // A file that the preview did not write as it stands changes nothing and is told.
    void refusesWhatThePreviewDidNotWriteAndChangesNothing() {
        namespace fs = std::filesystem;
        enter({"before",
               {QStringLiteral("題名"), QStringLiteral("ｱ")},
               QStringLiteral("一行"),
               QStringLiteral("=-"),
               5});
        preview();
        const std::string written = hedDat();
        comboBox("Combo4")->setEditText(QStringLiteral("typed"));
        setBoxText(editingBox(), QStringLiteral("編集中"));
        const QStringList before = boxTexts();
        const QString file = QDir::toNativeSeparators(fromPath(hedDatPath()));
        const QString rewrite =
            QStringLiteral("「ﾌﾟﾚﾋﾞｭ→」を押すと書き直され、次からはその内容を読み込めます。");
        const auto told = [&file, &rewrite](const char* why, QString remedy = {}) {
            return QStringLiteral("「%1」%2、前回の内容を読み込めませんでした。")
                       .arg(file, QString::fromUtf8(why)) +
                   QLatin1Char('\n') + (remedy.isEmpty() ? rewrite : remedy);
        };
        const auto write = [this](std::string bytes) {
            return [this, bytes] { directory->write("hed.dat", bytes); };
        };
        const QByteArray utf8 = QString::fromStdU16String(decodeCp932(written)).toUtf8();
        const struct {
            const char* name;
            std::function<void()> make;
            QString message; // empty for a file that cannot be read, whose reason the system gives
        } cases[] = {
            {"missing", [] {},
             QStringLiteral("まだプレビューしていないため、読み込む前回の内容がありません。\n"
                            "「ﾌﾟﾚﾋﾞｭ→」を押すと、次からはそのときの内容を読み込めます。")},
            {"empty", write(""), told("が空のため")},
            {"edited by hand", write("x" + written),
             told("はプレビューが書いたままのヘッダーではない（書き換えられている）ため")},
            {"cut short", write(written.substr(0, written.size() - 3)),
             QStringLiteral("「%1」は途中で切れているため、前回の内容を読み込めませんでした。"
                            "書き込みが途中で止まったか、ほかで短くされたものです。\n")
                     .arg(file) +
                 rewrite},
            {"in UTF-8", write(utf8.toStdString()),
             told("はシフトJIS以外の文字コード（UTF-8 など）で保存されているため",
                  QStringLiteral("シフトJISで保存し直せば読み込めます。") + rewrite)},
            {"in UTF-8 with a byte order mark", write("\xEF\xBB\xBF" + utf8.toStdString()),
             told("はシフトJIS以外の文字コード（UTF-8 など）で保存されているため",
                  QStringLiteral("シフトJISで保存し直せば読み込めます。") + rewrite)},
            {"too large", write(std::string(kLargestHeaderDocument + 1, '-')),
             told("が大きすぎるため")},
            {"a directory", [this] { fs::create_directory(hedDatPath()); }, QString()},
#ifndef _WIN32 // Windows has no FIFO in its file systems
            {"a fifo", [this] { ::mkfifo(hedDatPath().c_str(), 0666); }, QString()},
#endif
        };
        for (const auto& [name, make, message] : cases) {
            fs::remove_all(hedDatPath());
            make();
            prompts->warnings.clear();
            prompts->yesNoAnswers = {true};
            load();
            QCOMPARE(prompts->warnings.size(), 1);
            if (message.isEmpty()) {
                QVERIFY2(prompts->warnings.front().startsWith(
                             QStringLiteral("「%1」を読み込めませんでした。").arg(file)),
                         name);
            } else {
                QCOMPARE(prompts->warnings.front(), message);
            }
            QCOMPARE(boxTexts(), before);
            fs::remove_all(hedDatPath());
            preview();
            QVERIFY2(hedDat() == written, name); // with the bracket pair of before
            setBoxText(editingBox(), before.back());
        }
    }
};

QTEST_MAIN(HeaderLoadingTest)
#include "header_loading_test.moc"
