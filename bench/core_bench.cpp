// The program's own work on large documents, each timed in turns with its baseline: iconv(3)
// converting the same bytes in one call, memcpy of them, or the program's own decoding. The
// table at the end gives each figure and the ratio of the work's time to the baseline's.
#include "cp932.h"
#include "header_document.h"
#include "iconv_baseline.h"
#include "paired.h"
#include "preview_text.h"
#include "sample_text.h"
#include "summary_reporter.h"
#include "temporary_directory.h"
#include "text_lines.h"

#include <benchmark/benchmark.h>
#include <bit>
#include <cstring>

namespace zettori::bench {

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

const std::string& japanese10() {
    static const std::string bytes = japaneseReadme(10 * kMegabyte);
    return bytes;
}

const std::string& japanese1() {
    static const std::string bytes = japaneseReadme(kMegabyte);
    return bytes;
}

const std::string& ascii10() {
    static const std::string bytes = asciiReadme(10 * kMegabyte);
    return bytes;
}

std::string_view asUtf16Bytes(const std::u16string& text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

void decodeVsIconv(benchmark::State& state) {
    const std::string& bytes = japanese10();
    IconvBaseline iconv(kUtf16, "CP932");
    runPaired(
        state, bytes.size(), bytes.size(), [&] { benchmark::DoNotOptimize(decodeCp932(bytes)); },
        [&] { iconv.convert(bytes); });
}

void encodeVsIconv(benchmark::State& state) {
    const std::string& bytes = japanese10();
    const std::u16string text = decodeCp932(bytes);
    IconvBaseline iconv("CP932", kUtf16);
    runPaired(
        state, bytes.size(), bytes.size(), [&] { benchmark::DoNotOptimize(encodeCp932(text)); },
        [&] { iconv.convert(asUtf16Bytes(text)); });
}

void decodeAsciiVsMemcpy(benchmark::State& state) {
    const std::string& bytes = ascii10();
    std::string copy(bytes.size(), '\0');
    runPaired(
        state, bytes.size(), bytes.size(), [&] { benchmark::DoNotOptimize(decodeCp932(bytes)); },
        [&] { benchmark::DoNotOptimize(std::memcpy(copy.data(), bytes.data(), bytes.size())); });
}

void encodeAsciiVsMemcpy(benchmark::State& state) {
    const std::string& bytes = ascii10();
    const std::u16string text = decodeCp932(bytes);
    std::string copy(bytes.size(), '\0');
    runPaired(
        state, bytes.size(), bytes.size(), [&] { benchmark::DoNotOptimize(encodeCp932(text)); },
        [&] { benchmark::DoNotOptimize(std::memcpy(copy.data(), bytes.data(), bytes.size())); });
}

void readAllLinesVsDecode(benchmark::State& state) {
    static const std::string bytes = japaneseReadmeWithLoneCr(10 * kMegabyte);
    runPaired(
        state, bytes.size(), bytes.size(), [&] { benchmark::DoNotOptimize(ReadAllLines(bytes)); },
        [&] { benchmark::DoNotOptimize(decodeCp932(bytes)); });
}

void previewVsDecode(benchmark::State& state) {
    const test::TemporaryDirectory directory;
    const std::string header = japanese1().substr(0, 2000);
    directory.write("hed.dat", header);
    directory.write("fot.dat", japanese10());
    runPaired(
        state, header.size() + japanese10().size(), japanese10().size(),
        [&] {
            benchmark::DoNotOptimize(
                buildPreviewText(directory / "hed.dat", directory / "fot.dat"));
        },
        [&] { benchmark::DoNotOptimize(decodeCp932(japanese10())); });
}

void decode10MbVs1Mb(benchmark::State& state) {
    runPaired(
        state, japanese10().size(), japanese1().size(),
        [&] { benchmark::DoNotOptimize(decodeCp932(japanese10())); },
        [&] { benchmark::DoNotOptimize(decodeCp932(japanese1())); });
}

void preview10MbVs1Mb(benchmark::State& state) {
    const test::TemporaryDirectory directory;
    directory.write("hed.dat", japanese1().substr(0, 2000));
    directory.write("ten.dat", japanese10());
    directory.write("one.dat", japanese1());
    runPaired(
        state, japanese10().size(), japanese1().size(),
        [&] {
            benchmark::DoNotOptimize(
                buildPreviewText(directory / "hed.dat", directory / "ten.dat"));
        },
        [&] {
            benchmark::DoNotOptimize(
                buildPreviewText(directory / "hed.dat", directory / "one.dat"));
        });
}

void writeHeaderVsEncode(benchmark::State& state) {
    const test::TemporaryDirectory directory;
    HeaderDocument document;
    document.fields.Comment = decodeCp932(japanese1());
    document.separatorPattern = u"☆★";
    document.leftMark = u"【";
    document.rightMark = u"】";
    document.date = u"2026/12/20";
    runPaired(
        state, japanese1().size(), japanese1().size(),
        [&] { WriteHeader(directory / "hed.dat", document); },
        [&] { benchmark::DoNotOptimize(encodeCp932(document.fields.Comment)); });
}

void saveVsEncode(benchmark::State& state) {
    const test::TemporaryDirectory directory;
    const std::u16string text = decodeCp932(japanese10());
    runPaired(
        state, japanese10().size(), japanese10().size(),
        [&] { writeLineFile(directory / "document.txt", text); },
        [&] { benchmark::DoNotOptimize(encodeCp932(text)); });
}

void measured(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
}

} // namespace

BENCHMARK(decodeVsIconv)->Apply(measured);
BENCHMARK(encodeVsIconv)->Apply(measured);
BENCHMARK(decodeAsciiVsMemcpy)->Apply(measured);
BENCHMARK(encodeAsciiVsMemcpy)->Apply(measured);
BENCHMARK(readAllLinesVsDecode)->Apply(measured);
BENCHMARK(previewVsDecode)->Apply(measured);
BENCHMARK(decode10MbVs1Mb)->Apply(measured);
BENCHMARK(preview10MbVs1Mb)->Apply(measured);
BENCHMARK(writeHeaderVsEncode)->Apply(measured);
BENCHMARK(saveVsEncode)->Apply(measured);

} // namespace zettori::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zettori::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
}
