/*
 * Runs the main window's save entry against scripted answers and checks the bytes on disk, the
 * questions and the warnings. Yes/no answers go into prompts first, then saveAs queues the
 * dialog's answer and triggers the entry. Together the tests pin the order of a save: characters
 * that cannot be encoded are asked about before the dialog opens, replacing an existing file is
 * asked about once its path is known, and only then are bytes written. QTest calls init before and
 * cleanup after each test.
 */
#include "box_text.h"
#include "byte_difference.h"
#include "files/platform/file_error.h"
#include "qt_strings.h"
#include "window_test.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <system_error>

using namespace zettori;
using namespace zettori::ui;

// QObject has to be the first base for moc. WindowTest is inherited privately and supplies the
// window, directory and prompts used below.
class SaveAsTest : public QObject, test::WindowTest {
    Q_OBJECT

private:
    // The answer must be queued before the trigger, because the dialog asks for it while the entry
    // runs. std::nullopt stands for a cancelled dialog.
    void saveAs(const std::optional<QString>& answer) {
        prompts->savePathAnswers.push_back(answer);
        trigger(mainWindow.get(), QStringLiteral("save"));
    }
    QString pathOf(const char* name) const { return fromPath(*directory / name); }
    void setDocument(const QString& text) { setBoxText(editingBox(), text); }

private slots:
    // The program's folder does not exist, so no footer window loads and the only box the user
    // sees is the one telling so.
    void init() {
        startFresh();
        openMainWindow(directory->path() / "program");
        // The warning may arrive only once events are processed, hence the retrying compare.
        // Clearing it afterwards lets the tests count from zero.
        QTRY_COMPARE(prompts->warnings.size(), 1);
        prompts->warnings.clear();
    }

    void cleanup() { tidyUp(); }

    void newFileHoldsTheTextAndCrLfWithoutAQuestion() {
        setDocument(QStringLiteral("ｱ漢\r\n"));
        saveAs(pathOf("readme"));
        // ｱ is the single byte B1 and 漢 the pair 8A BF. The text's own line end stays and one more
        // CR LF is appended; the name without an extension is kept as given.
        COMPARE_BYTES(directory->read("readme"), std::string("\xB1\x8A\xBF\r\n\r\n"));
        QVERIFY(prompts->saidNothing());
        QCOMPARE(prompts->saveDialogTypes.front(),
                 QList<FileType>({{QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)"), QStringLiteral("*.txt")},
                                  {QStringLiteral("ﾍｯﾀﾞｰﾌｧｲﾙ(*.hed)"), QStringLiteral("*.hed")},
                                  {QStringLiteral("all file"), QStringLiteral("*.*")}}));
    }

    void emptyBoxSavesCrLfAlone() {
        saveAs(pathOf("empty.txt"));
        COMPARE_BYTES(directory->read("empty.txt"), std::string("\r\n"));
    }

    void existingFileIsReplacedOnlyAfterYes() {
        // The old content is longer than the new, so a file that was not truncated would show
        // leftover x bytes after "new".
        directory->write("doc.txt", std::string(1000, 'x'));
        setDocument(QStringLiteral("new"));
        prompts->yesNoAnswers = {false};
        saveAs(pathOf("doc.txt"));
        QCOMPARE(prompts->questions, QStringList(QStringLiteral("上書きしますか？")));
        QCOMPARE(prompts->questionDefaults, QList{Prompts::Default::Yes});
        COMPARE_BYTES(directory->read("doc.txt"), std::string(1000, 'x'));
        QVERIFY(prompts->warnings.isEmpty());
        prompts->yesNoAnswers = {true};
        saveAs(pathOf("doc.txt"));
        COMPARE_BYTES(directory->read("doc.txt"), std::string("new\r\n"));
    }

    void dialogStartsAtTheLastPathAndTheSecondSaveAsks() {
        saveAs(pathOf("one.txt"));
        prompts->yesNoAnswers = {true};
        saveAs(pathOf("one.txt"));
        // The first dialog starts with an empty path. Only the second save finds the file present,
        // so two saves ask one question.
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
        // Yes gets past the overwrite question, so what stops the save is the file's permission.
        prompts->yesNoAnswers = {true};
        saveAs(pathOf("locked.txt"));
        COMPARE_BYTES(directory->read("locked.txt"), std::string("old"));
        QCOMPARE(prompts->warnings.size(), 1);
        QVERIFY(prompts->warnings.front().contains(QStringLiteral("locked.txt")));
    }

    // Each of the three operations is named in the message, with the file and the system's own
    // reason, so that the user knows what failed where and why.
    void failuresNameTheOperationTheFileAndTheReason() {
#ifdef _WIN32
        const std::error_code missingFolder(3, std::system_category()); // ERROR_PATH_NOT_FOUND
#else
        const std::error_code missingFolder =
            std::make_error_code(std::errc::no_such_file_or_directory);
#endif
        const std::error_code directoryInTheWay = std::make_error_code(std::errc::is_a_directory);
        const auto expected = [](const QString& what, const std::filesystem::path& path,
                                 const std::error_code& reason) {
            return what.arg(QDir::toNativeSeparators(fromPath(path))) + QStringLiteral("\n\n") +
                   toQString(reasonText(reason));
        };

        saveAs(fromPath(*directory / "no" / "such.txt"));
        trigger(mainWindow.get(), QStringLiteral("settei"));
        // The second warning must have arrived before the folder is created below, or creating
        // fot.dat would no longer fail for want of its folder.
        QTRY_COMPARE(prompts->warnings.size(), 2);
        std::filesystem::create_directory(*directory / "program");
        // A directory bearing the footer file's name exists but cannot be read as a file, which
        // gives the third message.
        std::filesystem::create_directory(*directory / "program" / "fot.dat");
        preview();
        QCOMPARE(prompts->warnings,
                 QStringList({expected(QStringLiteral("「%1」に書き込めませんでした。"),
                                       *directory / "no" / "such.txt", missingFolder),
                              expected(QStringLiteral("「%1」を作成できませんでした。"),
                                       *directory / "program" / "fot.dat", missingFolder),
                              expected(QStringLiteral("「%1」を読み込めませんでした。"),
                                       *directory / "program" / "fot.dat", directoryInTheWay)}));
    }

    void unencodableCharactersAskFirstAndNoWritesNothing() {
        setDocument(QStringLiteral("〜OK\r\n😀"));
        prompts->yesNoAnswers = {false};
        saveAs(pathOf("emoji.txt"));
        QCOMPARE(prompts->questions.size(), 1);
        QVERIFY(prompts->questions.front().contains(QStringLiteral("「😀」(U+1F600): 2 行目")));
        QCOMPARE(prompts->questionDefaults, QList{Prompts::Default::No});
        // No ends the save before any dialog, so the path queued by this call is not used up. The
        // next call queues the same path, so either entry gives the same result.
        QVERIFY(prompts->saveDialogStartPaths.isEmpty());
        prompts->yesNoAnswers = {true};
        saveAs(pathOf("emoji.txt"));
        // 〜 has a code, 81 60, and is kept; only 😀 on the second line turns into "?".
        COMPARE_BYTES(directory->read("emoji.txt"), std::string("\x81\x60OK\r\n?\r\n"));
    }
};

QTEST_MAIN(SaveAsTest)
#include "save_as_test.moc"
