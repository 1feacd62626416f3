// The windows with large documents, offscreen, each timed in turns with its floor: the preview of
// a footer of 1 to 200 MB against a bare QPlainTextEdit taking the same text with setPlainText,
// the save of the editing box against encoding, writing and syncing the same text (with the longest
// the windows go unanswered meanwhile, and the copy of the text out of the box), and the start
// with a 200 MB footer against a bare QMainWindow, and the reading back of the largest header
// document against a bare QLineEdit taking its text. Then a keystroke in a 10 MB box, the peak of
// memory with a 200 MB footer and the first screen of its preview. The table at the end gives
// each ratio and its goal.
#include "documents/header_document.h"
#include "documents/header_reading.h"
#include "form1.h"
#include "goals.h"
#include "gui_test_support.h"
#include "paired.h"
#include "qt_strings.h"
#include "sample_text.h"
#include "summary_reporter.h"
#include "temporary_directory.h"
#include "text/cp932.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace zettori::bench {

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

constexpr double kSaveGoal = 1.3;
constexpr double kLargeSaveGoal = 1.5;
// The windows answer within this while a save goes on beside them.
constexpr double kStallGoalMilliseconds = 50;
constexpr double kLoadGoal = 1.5;
constexpr double kGrowthGoal = 11;
constexpr double kStartGoalMilliseconds = 100;
// A key typed shows within one frame of a 60 Hz screen.
constexpr double kKeystrokeGoalMicroseconds = 16667;

// A folder whose footer file holds megabytes of Japanese read-me text; one megabyte of it
// repeated, so that making it takes little memory itself.
class FolderWithFooter {
public:
    explicit FolderWithFooter(std::size_t megabytes) {
        const std::string megabyte = japaneseReadme(kMegabyte);
        std::ofstream footer(m_directory / "fot.dat", std::ios::binary);
        for (std::size_t written = 0; written < megabytes; ++written) {
            footer.write(megabyte.data(), static_cast<std::streamsize>(megabyte.size()));
        }
    }

    const std::filesystem::path& path() const { return m_directory.path(); }
    std::size_t footerSize() const { return std::filesystem::file_size(m_directory / "fot.dat"); }

private:
    test::TemporaryDirectory m_directory;
};

// Runs the event loop until the windows' work has ended: while it goes on they show the busy
// cursor, and its end (the box filled, the file written) takes it away.
void waitForTheWork() {
    while (QApplication::overrideCursor()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// The main window shown over such a folder.
class WindowWithFooter {
public:
    explicit WindowWithFooter(std::size_t megabytes)
        : m_folder(megabytes)
        , m_form(std::make_unique<ui::Form1>(m_folder.path(), m_prompts,
                                             ui::Form1::AboutBoxFactory{})) {
        m_form->show();
        [[maybe_unused]] const bool shown = QTest::qWaitForWindowExposed(m_form.get());
    }

    void preview() {
        m_form->findChild<QPushButton*>(QStringLiteral("look"))->click();
        waitForTheWork();
    }
    QPlainTextEdit* editingBox() const {
        return m_form->findChild<QPlainTextEdit*>(QStringLiteral("text11"));
    }
    void saveAs(const char* name) {
        m_prompts.savePathAnswers.push_back(ui::fromPath(m_folder.path() / name));
        m_prompts.yesNoAnswers.push_back(true);
        m_form->findChild<QAction*>(QStringLiteral("save"))->trigger();
        waitForTheWork();
    }
    const std::filesystem::path& folder() const { return m_folder.path(); }
    std::size_t footerSize() const { return m_folder.footerSize(); }

private:
    FolderWithFooter m_folder;
    test::FakePrompts m_prompts;
    std::unique_ptr<ui::Form1> m_form;
};

// The floor of a preview: a bare box of the same kind, shown, taking the same text at once.
class BareBox {
public:
    BareBox() {
        m_box.setLineWrapMode(QPlainTextEdit::NoWrap);
        m_box.resize(600, 400);
        m_box.show();
        [[maybe_unused]] const bool shown = QTest::qWaitForWindowExposed(&m_box);
    }
    void setPlainText(const QString& text) { m_box.setPlainText(text); }

private:
    QPlainTextEdit m_box;
};

void previewVsSetPlainText(benchmark::State& state) {
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    WindowWithFooter window(megabytes);
    window.preview();
    const QString text = window.editingBox()->toPlainText();
    BareBox bare;
    runPaired(
        state, window.footerSize(), window.footerSize(), [&] { window.preview(); },
        [&] { bare.setPlainText(text); });
    setGoal(state, kPreviewGoal);
}

void previewGrowth(benchmark::State& state) {
    WindowWithFooter large(100);
    WindowWithFooter small(10);
    runPaired(
        state, large.footerSize(), small.footerSize(), [&] { large.preview(); },
        [&] { small.preview(); });
    setGoal(state, kGrowthGoal);
}

// What a save cannot do without: the text in code page 932, written and on the disk.
void encodeWriteAndSync(const QString& text, const std::filesystem::path& path) {
    const std::string bytes = encodeCp932(ui::viewOf(text)).bytes;
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    [[maybe_unused]] const ssize_t written = ::write(file, bytes.data(), bytes.size());
    ::fsync(file);
    ::close(file);
}

void saveVsEncodeWriteAndSync(benchmark::State& state) {
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    WindowWithFooter window(megabytes);
    window.preview();
    const QString text = window.editingBox()->toPlainText();
    runPaired(
        state, window.footerSize(), window.footerSize(), [&] { window.saveAs("saved.txt"); },
        [&] { encodeWriteAndSync(text, window.folder() / "floor.txt"); });
    setGoal(state, megabytes >= 100 ? kLargeSaveGoal : kSaveGoal);
}

// The longest the event loop goes without turning while a save of 100 MB runs, in milliseconds:
// a timer due every millisecond notes each turn.
void longestStallOf100MbSave(benchmark::State& state) {
    WindowWithFooter window(100);
    window.preview();
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTurn;
        QTimer turns;
        turns.setTimerType(Qt::PreciseTimer);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longest = std::max(longest, static_cast<double>(sinceTurn.nsecsElapsed()) / 1e6);
            sinceTurn.restart();
        });
        turns.start(1);
        sinceTurn.start();
        window.saveAs("saved.txt");
        longest = std::max(longest, static_cast<double>(sinceTurn.nsecsElapsed()) / 1e6);
    }
    state.counters["ratio"] = longest;
    setGoal(state, kStallGoalMilliseconds);
}

// Qt's own copy of a 100 MB text out of the box, which the save takes on the user-interface
// thread before it goes on beside it; the milliseconds of one copy.
void copyOf100MbOutOfTheBox(benchmark::State& state) {
    WindowWithFooter window(100);
    window.preview();
    QTextDocument* document = window.editingBox()->document();
    QElapsedTimer copying;
    copying.start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(document->toRawText());
    }
    state.counters["ratio"] =
        static_cast<double>(copying.nsecsElapsed()) / 1e6 / static_cast<double>(state.iterations());
    setGoal(state, kStallGoalMilliseconds);
}

// From the making of the main window, which loads the footer window and reads the footer, to the
// window on the screen; a bare main window the same way is the floor. The goal is an amount of
// time over it, so the row gives milliseconds in place of a ratio.
void startOverABareWindow(benchmark::State& state) {
    FolderWithFooter folder(static_cast<std::size_t>(state.range(0)));
    test::FakePrompts prompts;
    // The windows are kept to the end, so that their closing is not timed.
    std::vector<std::unique_ptr<ui::Form1>> started;
    const auto start = [&] {
        auto& form = started.emplace_back(
            std::make_unique<ui::Form1>(folder.path(), prompts, ui::Form1::AboutBoxFactory{}));
        form->show();
        [[maybe_unused]] const bool shown = QTest::qWaitForWindowExposed(form.get());
    };
    const auto bare = [] {
        QMainWindow window;
        window.resize(800, 400);
        window.show();
        [[maybe_unused]] const bool shown = QTest::qWaitForWindowExposed(&window);
    };
    // One "byte" a run, so that the throughputs are runs a second.
    runPaired(state, 1, 1, start, bare);
    const auto milliseconds = [&state](const char* runsPerMicrosecond) {
        return 1e-3 / state.counters[runsPerMicrosecond];
    };
    const double overBare = milliseconds("MB/s") - milliseconds("baseline MB/s");
    state.counters.erase("MB/s");
    state.counters.erase("baseline MB/s");
    state.counters["ratio"] = overBare;
    setGoal(state, kStartGoalMilliseconds);
}

// One key typed into the middle of a 10 MB document shown in the box, at another place each time.
void keystrokeIn10MbDocument(benchmark::State& state) {
    WindowWithFooter window(10);
    window.preview();
    QPlainTextEdit* box = window.editingBox();
    const int characters = box->document()->characterCount();
    int place = characters / 3;
    for (auto _ : state) {
        QTextCursor cursor = box->textCursor();
        place = (place + 7919 * 131) % (characters - 1);
        cursor.setPosition(place);
        box->setTextCursor(cursor);
        QTest::keyClick(box, Qt::Key_A);
    }
    setGoal(state, kKeystrokeGoalMicroseconds);
}

// A line of /proc/self/status in megabytes: VmRSS now, VmHWM the peak since the last reset.
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            return std::stod(line.substr(field.size() + 1)) / 1024;
        }
    }
    return 0;
}

// The peak of memory of the whole program, from its start with a 200 MB footer, which the footer
// window reads, through a preview of it, in bytes a footer byte; and above what the program held
// before the preview.
void memoryOf200MbPreview(benchmark::State& state) {
    WindowWithFooter window(200);
    QTest::qWait(3000); // the footer window's reading of the footer at the start is done
    const double before = statusMegabytes("VmRSS");
    for (auto _ : state) {
        window.preview();
    }
    const double file = static_cast<double>(window.footerSize()) / kMegabyte;
    const double peak = statusMegabytes("VmHWM");
    state.counters["held before MB"] = before;
    state.counters["peak MB"] = peak;
    state.counters["above held / file"] = (peak - before) / file;
    state.counters["ratio"] = peak / file;
    setGoal(state, kFooterMemoryGoal);
}

// Notes when the box's first new text has been painted: the first paint after its text has
// changed and while it holds text is handled here, and the moment noted after it.
class FirstPaintWithText : public QObject {
public:
    explicit FirstPaintWithText(QPlainTextEdit* box)
        : m_box(box) {
        connect(box, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
        m_box->viewport()->installEventFilter(this);
    }
    std::optional<std::chrono::steady_clock::time_point> painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !m_changed ||
            m_box->document()->characterCount() <= 1) {
            return false;
        }
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        m_painted = std::chrono::steady_clock::now();
        return true;
    }

private:
    QPlainTextEdit* m_box;
    bool m_changed = false;
    std::optional<std::chrono::steady_clock::time_point> m_painted;
};

// From the press of the preview button to the first text painted in the box, a 200 MB footer
// and the box holding the last preview's text, as a user sees it when previewing again; the
// slowest run in milliseconds, each run waiting for the end of the whole preview.
void firstScreenOf200MbPreview(benchmark::State& state) {
    WindowWithFooter window(200);
    window.preview();
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const FirstPaintWithText first(window.editingBox());
        const auto pressed = std::chrono::steady_clock::now();
        window.preview();
        milliseconds.push_back(
            first.painted()
                ? std::chrono::duration<double, std::milli>(*first.painted() - pressed).count()
                : std::numeric_limits<double>::infinity());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["fastest ms"] = milliseconds.front();
    state.counters["median ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["ratio"] = milliseconds.back();
    setGoal(state, kFirstScreenGoalMilliseconds);
}

// The File menu's first entry on the largest header it reads, all of it on the title's line,
// which a line box is slowest to take, against a bare line box taking the same text.
void loadOfTheLargestHeaderVsSetText(benchmark::State& state) {
    test::TemporaryDirectory folder;
    HeaderDocument document;
    ApplyBracketStyle(kBracketStyles[0].listText, document.leftMark, document.rightMark);
    document.date = u"2026/12/20";
    document.fields.Title.assign(kLargestHeaderDocument - buildHeaderDocument(document).size(),
                                 u'x');
    folder.write("hed.dat", buildHeaderDocument(document));
    test::FakePrompts prompts;
    ui::Form1 form(folder.path(), prompts, ui::Form1::AboutBoxFactory{});
    form.show();
    QLineEdit bare;
    bare.setMaxLength(std::numeric_limits<int>::max());
    bare.show();
    [[maybe_unused]] const bool shown =
        QTest::qWaitForWindowExposed(&form) && QTest::qWaitForWindowExposed(&bare);
    QAction* load = form.findChild<QAction*>(QStringLiteral("load"));
    const QString title = ui::toQString(document.fields.Title);
    runPaired(
        state, kLargestHeaderDocument, kLargestHeaderDocument,
        [&] {
            load->trigger();
            waitForTheWork();
        },
        [&] { bare.setText(title); });
    setGoal(state, kLoadGoal);
}

// The peak of memory first, before the larger runs leave memory that the preview could reuse.
void registerWindowWork() {
    benchmark::RegisterBenchmark("peak memory of 200 MB preview / file", memoryOf200MbPreview)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("first screen of 200 MB preview, slowest run, ms",
                                 firstScreenOf200MbPreview)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(8);
    for (const int megabytes : {1, 10, 50, 200}) {
        benchmark::RegisterBenchmark(
            ("preview " + std::to_string(megabytes) + " MB vs setPlainText").c_str(),
            previewVsSetPlainText)
            ->Arg(megabytes)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(megabytes >= 50 ? 2 : 6);
    }
    benchmark::RegisterBenchmark("preview 100 MB vs 10 MB", previewGrowth)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    for (const int megabytes : {10, 100}) {
        benchmark::RegisterBenchmark(
            ("save " + std::to_string(megabytes) + " MB vs encode + write + fsync").c_str(),
            saveVsEncodeWriteAndSync)
            ->Arg(megabytes)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(megabytes >= 100 ? 4 : 10);
    }
    benchmark::RegisterBenchmark("save 100 MB, longest stall of the windows, ms",
                                 longestStallOf100MbSave)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("save 100 MB, copy out of the box, ms", copyOf100MbOutOfTheBox)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    for (const int megabytes : {0, 200}) {
        benchmark::RegisterBenchmark(
            ("start, " + std::to_string(megabytes) + " MB footer, ms over bare window").c_str(),
            startOverABareWindow)
            ->Arg(megabytes)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(6);
    }
    benchmark::RegisterBenchmark("load of a 1 MB header on one line vs setText",
                                 loadOfTheLargestHeaderVsSetText)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(6);
    benchmark::RegisterBenchmark("keystroke in 10 MB", keystrokeIn10MbDocument)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

} // namespace zettori::bench

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    zettori::bench::registerWindowWork();
    benchmark::Initialize(&argc, argv);
    zettori::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
}
