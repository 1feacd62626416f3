// The windows with large documents, offscreen: the preview of a 10 MB footer from the press of
// the button to the editing box holding the text, the save of the box's 10 MB, and one keystroke
// in the box afterwards. A separate run previews a 50 MB footer once, for the peak memory.
#include "box_text.h"
#include "form1.h"
#include "gui_test_support.h"
#include "qt_strings.h"
#include "sample_text.h"
#include "temporary_directory.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>

namespace zettori::bench {

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

// A main window over a folder whose footer file holds megabytes of Japanese read-me text.
class WindowWithFooter {
public:
    // The footer repeats one megabyte of text, so that making it takes little memory itself.
    explicit WindowWithFooter(std::size_t megabytes) {
        const std::string megabyte = japaneseReadme(kMegabyte);
        std::ofstream footer(m_directory / "fot.dat", std::ios::binary);
        for (std::size_t written = 0; written < megabytes; ++written) {
            footer.write(megabyte.data(), static_cast<std::streamsize>(megabyte.size()));
        }
        m_form = std::make_unique<ui::Form1>(m_directory.path(), m_prompts,
                                             ui::Form1::AboutBoxFactory{});
    }

    void preview() { m_form->findChild<QPushButton*>(QStringLiteral("look"))->click(); }
    QPlainTextEdit* editingBox() {
        return m_form->findChild<QPlainTextEdit*>(QStringLiteral("text11"));
    }
    void saveAs(const char* name) {
        m_prompts.savePathAnswers.push_back(ui::fromPath(m_directory / name));
        m_prompts.yesNoAnswers.push_back(true);
        m_form->findChild<QAction*>(QStringLiteral("save"))->trigger();
    }
    std::size_t footerSize() const { return std::filesystem::file_size(m_directory / "fot.dat"); }

private:
    test::TemporaryDirectory m_directory;
    test::FakePrompts m_prompts;
    std::unique_ptr<ui::Form1> m_form;
};

void previewOf10MbFooter(benchmark::State& state) {
    WindowWithFooter window(10);
    for (auto _ : state) {
        window.preview();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * window.footerSize()));
}

void saveOf10MbDocument(benchmark::State& state) {
    WindowWithFooter window(10);
    window.preview();
    for (auto _ : state) {
        window.saveAs("document.txt");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * window.footerSize()));
}

void keystrokeIn10MbDocument(benchmark::State& state) {
    WindowWithFooter window(10);
    window.preview();
    QPlainTextEdit* box = window.editingBox();
    box->show();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(box->document()->characterCount() / 2);
    box->setTextCursor(cursor);
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_A);
    }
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

// The peak of memory while the preview runs, above what the program held before it: the main
// window, and the footer window with its own copy of the footer.
void previewOf50MbFooterOnce(benchmark::State& state) {
    WindowWithFooter window(50);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusMegabytes("VmRSS");
    for (auto _ : state) {
        window.preview();
    }
    const double file = static_cast<double>(window.footerSize()) / kMegabyte;
    state.counters["file MB"] = file;
    state.counters["held before MB"] = before;
    state.counters["peak MB"] = statusMegabytes("VmHWM");
    state.counters["preview peak / file"] = (statusMegabytes("VmHWM") - before) / file;
}

} // namespace

BENCHMARK(previewOf10MbFooter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(saveOf10MbDocument)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(keystrokeIn10MbDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(previewOf50MbFooterOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace zettori::bench

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
