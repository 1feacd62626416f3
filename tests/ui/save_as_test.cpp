#include "box_text.h"
#include "form1.h"
#include "gui_test_support.h"
#include "qt_strings.h"
#include "temporary_directory.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace zettori;
using namespace zettori::ui;

class SaveAsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TemporaryDirectory> directory;
    std::unique_ptr<test::FakePrompts> prompts;
    std::unique_ptr<Form1> form;

    void saveAs(const std::optional<QString>& answer) {
        prompts->savePathAnswers.push_back(answer);
        form->findChild<QAction*>(QStringLiteral("save"))->trigger();
    }
    QString pathOf(const char* name) const { return fromPath(*directory / name); }
    void setDocument(const QString& text) {
        setBoxText(form->findChild<QPlainTextEdit*>(QStringLiteral("text11")), text);
    }

private slots:
    void init() {
        directory = std::make_unique<test::TemporaryDirectory>();
        prompts = std::make_unique<test::FakePrompts>();
        form = std::make_unique<Form1>(directory->path() / "program", *prompts,
                                       Form1::AboutBoxFactory{});
        prompts->warnings.clear(); // the program folder does not exist, so no footer window loads
    }

    void cleanup() {
        form.reset();
        test::processDeferredDeletes();
        prompts.reset();
        directory.reset();
    }

    void newFileHoldsTheTextAndCrLfWithoutAQuestion() {
        setDocument(QStringLiteral("ｱ漢\r\n"));
        saveAs(pathOf("readme"));
        QCOMPARE(directory->read("readme"), std::string("\xB1\x8A\xBF\r\n\r\n"));
        QVERIFY(prompts->saidNothing());
        QCOMPARE(prompts->saveDialogTypes.front(),
                 QList<FileType>({{QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)"), QStringLiteral("*.txt")},
                                  {QStringLiteral("ﾍｯﾀﾞｰﾌｧｲﾙ(*.hed)"), QStringLiteral("*.hed")},
                                  {QStringLiteral("all file"), QStringLiteral("*.*")}}));
    }

    void emptyBoxSavesCrLfAlone() {
        saveAs(pathOf("empty.txt"));
        QCOMPARE(directory->read("empty.txt"), std::string("\r\n"));
    }

    void existingFileIsReplacedOnlyAfterYes() {
        directory->write("doc.txt", std::string(1000, 'x'));
        setDocument(QStringLiteral("new"));
        prompts->yesNoAnswers = {false};
        saveAs(pathOf("doc.txt"));
        QCOMPARE(prompts->questions, QStringList(QStringLiteral("上書きしますか？")));
        QCOMPARE(directory->read("doc.txt"), std::string(1000, 'x'));
        QVERIFY(prompts->warnings.isEmpty());
        prompts->yesNoAnswers = {true};
        saveAs(pathOf("doc.txt"));
        QCOMPARE(directory->read("doc.txt"), std::string("new\r\n"));
    }

    void dialogStartsAtTheLastPathAndTheSecondSaveAsks() {
        saveAs(pathOf("one.txt"));
        prompts->yesNoAnswers = {true};
        saveAs(pathOf("one.txt"));
        QCOMPARE(prompts->saveDialogStartPaths, QStringList({QString(), pathOf("one.txt")}));
        QCOMPARE(prompts->questions.size(), 1);
        saveAs(std::nullopt);
        QCOMPARE(prompts->saveDialogStartPaths.back(), pathOf("one.txt"));
    }

    void cancelWritesNothingAndSaysNothing() {
        saveAs(std::nullopt);
        QVERIFY(prompts->saidNothing());
        QCOMPARE(directory->names(), std::set<std::string>());
    }

    void readOnlyFileIsLeftAndTheUserIsTold() {
        directory->write("locked.txt", "old");
        std::filesystem::permissions(*directory / "locked.txt", std::filesystem::perms::owner_read);
        setDocument(QStringLiteral("new"));
        prompts->yesNoAnswers = {true};
        saveAs(pathOf("locked.txt"));
        QCOMPARE(directory->read("locked.txt"), std::string("old"));
        QCOMPARE(prompts->warnings.size(), 1);
        QVERIFY(prompts->warnings.front().contains(QStringLiteral("locked.txt")));
    }

    void missingFolderIsAFailureTheUserHearsOf() {
        saveAs(fromPath(*directory / "no" / "such.txt"));
        QCOMPARE(prompts->warnings.size(), 1);
    }

    void unencodableCharactersAskFirstAndNoWritesNothing() {
        setDocument(QStringLiteral("〜OK\r\n😀"));
        prompts->yesNoAnswers = {false};
        saveAs(pathOf("emoji.txt"));
        QCOMPARE(prompts->questions.size(), 1);
        QVERIFY(prompts->questions.front().contains(QStringLiteral("2 行目: 「😀」(U+1F600)")));
        QVERIFY(prompts->saveDialogStartPaths.isEmpty());
        prompts->yesNoAnswers = {true};
        saveAs(pathOf("emoji.txt"));
        QCOMPARE(directory->read("emoji.txt"), std::string("\x81\x60OK\r\n?\r\n"));
    }
};

QTEST_MAIN(SaveAsTest)
#include "save_as_test.moc"
