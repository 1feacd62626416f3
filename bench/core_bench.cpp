// The program's own work on large documents, each timed in turns with its baseline: another
// converter doing the same conversion into new memory (iconv(3), ICU, Python's codec), memcpy of
// the same bytes, the same work on a tenth of the text, or the program's plain conversion. The
// table at the end gives each figure, the ratio of the work's time to the baseline's and the goal.
#include "documents/footer_file.h"
#include "documents/header_document.h"
#include "files/file_replacement.h"
#include "goals.h"
#include "iconv_baseline.h"
#include "icu_baseline.h"
#include "paired.h"
#include "python_codec.h"
#include "sample_text.h"
#include "summary_reporter.h"
#include "temporary_directory.h"
#include "text/box_lines.h"
#include "text/cp932.h"
#include "text/cp932_tables.h"
#include "text/platform/codepage.h"

#include <benchmark/benchmark.h>
#include <bit>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <tuple>

namespace zettori::bench {

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr const char* kIcuName = "windows-31j";

// Ratios against the fastest other converter: at most even, and half its time the aim, which
// realistic read-me text must reach.
constexpr double kPeerGoal = 1.0;
constexpr double kPeerAim = kReadmePeerGoal;
// Ten times the text may take at most eleven times as long.
constexpr double kGrowthGoal = 11;
// Writing the box's text costs little more than the plain conversion.
constexpr double kBoxGoal = 1.15;
// Each table is made at the first conversion of every start, so it must not be felt.
constexpr double kConstructionGoalMicroseconds = 1000;

// A text as a box holds it: its lines ended by paragraph separators.
std::u16string asBoxText(const std::u16string& text) {
    std::u16string box;
    box.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            box.push_back(u'\u2029');
            ++i;
        } else {
            box.push_back(text[i]);
        }
    }
    return box;
}

// A sample's bytes, the text they read as, and that text as a box holds it, made once for the
// whole run.
struct Sample {
    std::string bytes;
    std::u16string text;
    std::u16string boxText;
};

template <std::string (*make)(std::size_t), std::size_t megabytes> const Sample& sample() {
    static const Sample made = [] {
        std::string bytes = make(megabytes * kMegabyte);
        std::u16string text = decodeCp932(bytes);
        std::u16string boxText = asBoxText(text);
        return Sample{std::move(bytes), std::move(text), std::move(boxText)};
    }();
    return made;
}

using SampleOf = const Sample& (*)();

const Sample& mixed1() {
    return sample<japaneseReadme, 1>();
}

const Sample& mixed10() {
    return sample<japaneseReadme, 10>();
}

// Any seed gives a text of the same kind; this one is the text the figures were measured on.
constexpr std::uint64_t kReadmeSeed = 20261220;

std::string readmeOf(std::size_t size) {
    return realisticReadme(size, kReadmeSeed);
}

const Sample& readme10() {
    return sample<readmeOf, 10>();
}

template <WordKind kind, std::size_t shortest, std::size_t longest>
std::string wordsOf(std::size_t size) {
    return wordsReadme(size, kind, {shortest, longest});
}

std::string_view asUtf16Bytes(std::u16string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

enum class Peer { Iconv, Icu, Python, Memcpy };

const char* nameOf(Peer peer) {
    switch (peer) {
    case Peer::Iconv:
        return "iconv";
    case Peer::Icu:
        return "ICU";
    case Peer::Python:
        return "Python";
    case Peer::Memcpy:
        return "memcpy";
    }
    return "";
}

// Python reads the sample from a file, and keeps its bytes and its text.
void loadIntoPython(PythonCodec& python, const Sample& input) {
    const test::TemporaryDirectory directory;
    directory.write("sample.txt", input.bytes);
    python.load("sample", (directory / "sample.txt").string());
}

// memcpy of the code page 932 bytes into memory written before: the floor of any conversion.
template <typename Work>
void runAgainstMemcpy(benchmark::State& state, const std::string& bytes, Work work) {
    std::string copy(bytes.size(), '\0');
    runPaired(state, bytes.size(), bytes.size(), work, [&] {
        benchmark::DoNotOptimize(std::memcpy(copy.data(), bytes.data(), bytes.size()));
    });
}

// Realistic read-me text is held to the aim itself.
void setPeerGoal(benchmark::State& state, SampleOf sampleOf) {
    if (sampleOf == readme10) {
        setGoal(state, kReadmePeerGoal);
    } else {
        setGoal(state, kPeerGoal, kPeerAim);
    }
}

void decodeAgainst(benchmark::State& state, SampleOf sampleOf, Peer peer) {
    const Sample& input = sampleOf();
    const std::string& bytes = input.bytes;
    const auto work = [&] { benchmark::DoNotOptimize(decodeCp932(bytes)); };
    switch (peer) {
    case Peer::Iconv: {
        IconvBaseline iconv(kUtf16, "CP932");
        runPaired(state, bytes.size(), bytes.size(), work, [&] { iconv.convert(bytes); });
        break;
    }
    case Peer::Icu: {
        IcuBaseline icu(kIcuName);
        runPaired(state, bytes.size(), bytes.size(), work, [&] { icu.decode(bytes); });
        break;
    }
    case Peer::Python: {
        PythonCodec python;
        loadIntoPython(python, input);
        runPaired(state, bytes.size(), bytes.size(), work, [&] { return python.decode("sample"); });
        break;
    }
    case Peer::Memcpy:
        runAgainstMemcpy(state, bytes, work);
        return;
    }
    markPeer(state);
    setPeerGoal(state, sampleOf);
}

void encodeAgainst(benchmark::State& state, SampleOf sampleOf, Peer peer) {
    const Sample& input = sampleOf();
    const std::u16string& text = input.text;
    const std::size_t bytes = input.bytes.size();
    const auto work = [&] { benchmark::DoNotOptimize(encodeCp932(text)); };
    switch (peer) {
    case Peer::Iconv: {
        IconvBaseline iconv("CP932", kUtf16);
        runPaired(state, bytes, bytes, work, [&] { iconv.convert(asUtf16Bytes(text)); });
        break;
    }
    case Peer::Icu: {
        IcuBaseline icu(kIcuName);
        runPaired(state, bytes, bytes, work, [&] { icu.encode(text); });
        break;
    }
    case Peer::Python: {
        PythonCodec python;
        loadIntoPython(python, input);
        runPaired(state, bytes, bytes, work, [&] { return python.encode("sample"); });
        break;
    }
    case Peer::Memcpy:
        runAgainstMemcpy(state, input.bytes, work);
        return;
    }
    markPeer(state);
    setPeerGoal(state, sampleOf);
}

// Into new memory, as the window's string is.
void writeBoxLinesOf(const std::string& bytes) {
    const auto box = std::make_unique_for_overwrite<char16_t[]>(bytes.size() + 1);
    benchmark::DoNotOptimize(writeBoxLines(bytes, box.get()));
}

void boxLinesVsDecode(benchmark::State& state, SampleOf sampleOf) {
    const std::string& bytes = sampleOf().bytes;
    runPaired(
        state, bytes.size(), bytes.size(), [&] { writeBoxLinesOf(bytes); },
        [&] { benchmark::DoNotOptimize(decodeCp932(bytes)); });
    setGoal(state, kBoxLinesGoal);
}

void boxTextVsEncode(benchmark::State& state) {
    const Sample& document = mixed10();
    runPaired(
        state, document.bytes.size(), document.bytes.size(),
        [&] { benchmark::DoNotOptimize(encodeBoxText(document.boxText)); },
        [&] { benchmark::DoNotOptimize(encodeCp932(document.text)); });
    setGoal(state, kBoxGoal);
}

// The tables, as made at the first conversion in each direction of every start of the program:
// the system's converter opened and asked about every cell and character.
void decodeTableConstruction(benchmark::State& state) {
    for (auto _ : state) {
        platform::CodePage932 system;
        benchmark::DoNotOptimize(std::make_unique<Cp932DecodeTable>(system));
    }
    setGoal(state, kConstructionGoalMicroseconds);
}

void encodeTableConstruction(benchmark::State& state) {
    for (auto _ : state) {
        platform::CodePage932 system;
        benchmark::DoNotOptimize(std::make_unique<Cp932EncodeTable>(system, cp932DecodeTable()));
    }
    setGoal(state, kConstructionGoalMicroseconds);
}

// Every block of a megabyte or more gets memory mapped anew, as every large block does on
// Windows. Left to itself, glibc gives a string of 10 MB the memory the last one freed but maps
// one of 100 MB anew, and touching a page for the first time may cost more than converting what
// it holds; the sizes are compared on the same footing.
class FreshLargeBlocks {
public:
    FreshLargeBlocks() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }
    ~FreshLargeBlocks() { mallopt(M_MMAP_THRESHOLD, 32 << 20); } // glibc's own largest
    FreshLargeBlocks(const FreshLargeBlocks&) = delete;
    FreshLargeBlocks& operator=(const FreshLargeBlocks&) = delete;
};

using Work = void (*)(const Sample&);

void decodeWork(const Sample& sample) {
    benchmark::DoNotOptimize(decodeCp932(sample.bytes));
}

void encodeWork(const Sample& sample) {
    benchmark::DoNotOptimize(encodeCp932(sample.text));
}

void boxLinesWork(const Sample& sample) {
    writeBoxLinesOf(sample.bytes);
}

void boxTextWork(const Sample& sample) {
    benchmark::DoNotOptimize(encodeBoxText(sample.boxText));
}

// The same work on a sample and on one a tenth of its size.
void growth(benchmark::State& state, Work work, SampleOf largeOf, SampleOf smallOf) {
    const Sample& large = largeOf();
    const Sample& small = smallOf();
    const FreshLargeBlocks fresh;
    runPaired(
        state, large.bytes.size(), small.bytes.size(), [&] { work(large); }, [&] { work(small); });
    setGoal(state, kGrowthGoal);
}

// The core's part of a preview: the footer file read and both parts' lines written as the box
// takes them, against decoding the footer alone.
std::size_t previewLines(std::string_view header, const std::filesystem::path& footer,
                         std::u16string& out) {
    const std::string footerBytes = readFooterBytes(footer);
    out.resize(header.size() + footerBytes.size() + 2);
    char16_t* end = writeBoxLines(footerBytes, writeBoxLines(header, out.data()));
    return static_cast<std::size_t>(end - out.data());
}

void previewVsDecode(benchmark::State& state) {
    const test::TemporaryDirectory directory;
    const std::string& footer = mixed10().bytes;
    const std::string header = mixed1().bytes.substr(0, 2000);
    directory.write("fot.dat", footer);
    std::u16string out;
    runPaired(
        state, header.size() + footer.size(), footer.size(),
        [&] { benchmark::DoNotOptimize(previewLines(header, directory / "fot.dat", out)); },
        [&] { benchmark::DoNotOptimize(decodeCp932(footer)); });
}

void previewGrowth(benchmark::State& state) {
    const test::TemporaryDirectory directory;
    const std::string header = mixed1().bytes.substr(0, 2000);
    directory.write("ten.dat", mixed10().bytes);
    directory.write("one.dat", mixed1().bytes);
    const FreshLargeBlocks fresh;
    std::u16string out;
    runPaired(
        state, mixed10().bytes.size(), mixed1().bytes.size(),
        [&] { benchmark::DoNotOptimize(previewLines(header, directory / "ten.dat", out)); },
        [&] { benchmark::DoNotOptimize(previewLines(header, directory / "one.dat", out)); });
    setGoal(state, kGrowthGoal);
}

void writeHeaderVsEncode(benchmark::State& state) {
    const test::TemporaryDirectory directory;
    const Sample& comment = mixed1();
    HeaderDocument document;
    document.fields.Comment = comment.text;
    document.separatorPattern = u"☆★";
    document.leftMark.assign(1, u'【');
    document.rightMark.assign(1, u'】');
    document.date = u"2026/12/20";
    runPaired(
        state, comment.bytes.size(), comment.bytes.size(),
        [&] { WriteHeader(directory / "hed.dat", document); },
        [&] { benchmark::DoNotOptimize(encodeCp932(document.fields.Comment)); });
}

// A save: the box's text in code page 932 with CR LF, and the file replaced with it.
void saveVsEncode(benchmark::State& state) {
    const test::TemporaryDirectory directory;
    const Sample& document = mixed10();
    runPaired(
        state, document.bytes.size(), document.bytes.size(),
        [&] {
            replaceFileAtomically(directory / "document.txt", encodeBoxText(document.boxText).bytes,
                                  directory.path());
        },
        [&] { benchmark::DoNotOptimize(encodeCp932(document.text)); });
}

void measured(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
}

void registerConversions() {
    const std::pair<const char*, SampleOf> inputs[] = {
        {"read-me", readme10},
        {"mixed", mixed10},
        {"ASCII", sample<asciiReadme, 10>},
        {"Japanese", sample<japaneseOnlyReadme, 10>},
        {"katakana", sample<katakanaReadme, 10>},
        {"ASCII words 1-3", sample<wordsOf<WordKind::Ascii, 1, 3>, 10>},
        {"ASCII words 3-8", sample<wordsOf<WordKind::Ascii, 3, 8>, 10>},
        {"ASCII words 20-40", sample<wordsOf<WordKind::Ascii, 20, 40>, 10>},
        {"katakana words 1-3", sample<wordsOf<WordKind::Katakana, 1, 3>, 10>},
        {"katakana words 3-8", sample<wordsOf<WordKind::Katakana, 3, 8>, 10>},
        {"katakana words 20-40", sample<wordsOf<WordKind::Katakana, 20, 40>, 10>},
        {"Japanese words 1-3", sample<wordsOf<WordKind::Japanese, 1, 3>, 10>},
        {"Japanese words 3-8", sample<wordsOf<WordKind::Japanese, 3, 8>, 10>},
        {"Japanese words 20-40", sample<wordsOf<WordKind::Japanese, 20, 40>, 10>},
        {"mixed words 1-3", sample<wordsOf<WordKind::Mixed, 1, 3>, 10>},
        {"mixed words 3-8", sample<wordsOf<WordKind::Mixed, 3, 8>, 10>},
        {"mixed words 20-40", sample<wordsOf<WordKind::Mixed, 20, 40>, 10>},
    };
    using Conversion = void (*)(benchmark::State&, SampleOf, Peer);
    const std::pair<const char*, Conversion> directions[] = {
        {"decode", decodeAgainst},
        {"encode", encodeAgainst},
    };
    for (const auto& [direction, run] : directions) {
        for (const auto& [input, sampleOf] : inputs) {
            for (const Peer peer : {Peer::Iconv, Peer::Icu, Peer::Python, Peer::Memcpy}) {
                const std::string name =
                    std::string(direction) + " " + input + " 10 MB vs " + nameOf(peer);
                benchmark::RegisterBenchmark(name.c_str(), run, sampleOf, peer)->Apply(measured);
            }
        }
    }
}

void registerBoxPasses() {
    for (const auto& [input, sampleOf] :
         {std::pair<const char*, SampleOf>{"read-me", readme10}, {"mixed", mixed10}}) {
        benchmark::RegisterBenchmark(
            (std::string("writeBoxLines ") + input + " 10 MB vs decodeCp932").c_str(),
            boxLinesVsDecode, sampleOf)
            ->Apply(measured);
    }
    benchmark::RegisterBenchmark("encodeBoxText 10 MB vs encodeCp932", boxTextVsEncode)
        ->Apply(measured);
}

void registerGrowth() {
    const std::tuple<const char*, SampleOf, SampleOf> steps[] = {
        {"10 MB vs 1 MB", mixed10, mixed1},
        {"100 MB vs 10 MB", sample<japaneseReadme, 100>, mixed10},
    };
    const std::pair<const char*, Work> works[] = {
        {"decode", decodeWork},
        {"encode", encodeWork},
        {"writeBoxLines", boxLinesWork},
        {"encodeBoxText", boxTextWork},
    };
    for (const auto& [name, work] : works) {
        for (const auto& [sizes, largeOf, smallOf] : steps) {
            benchmark::RegisterBenchmark((std::string(name) + " " + sizes).c_str(), growth, work,
                                         largeOf, smallOf)
                ->Apply(measured);
        }
    }
    benchmark::RegisterBenchmark("preview 10 MB vs 1 MB", previewGrowth)->Apply(measured);
}

void registerTables() {
    benchmark::RegisterBenchmark("decode table, made once", decodeTableConstruction)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("encode table, made once", encodeTableConstruction)
        ->Unit(benchmark::kMicrosecond);
}

void registerFileWork() {
    benchmark::RegisterBenchmark("preview vs decodeCp932", previewVsDecode)->Apply(measured);
    benchmark::RegisterBenchmark("WriteHeader vs encodeCp932", writeHeaderVsEncode)
        ->Apply(measured);
    benchmark::RegisterBenchmark("save vs encodeCp932", saveVsEncode)->Apply(measured);
}

} // namespace

} // namespace zettori::bench

int main(int argc, char** argv) {
    zettori::bench::registerConversions();
    zettori::bench::registerBoxPasses();
    zettori::bench::registerFileWork();
    zettori::bench::registerTables();
    zettori::bench::registerGrowth();
    benchmark::Initialize(&argc, argv);
    zettori::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
}
