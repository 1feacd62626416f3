#include "summary_reporter.h"

#include <cstdio>

namespace zettori::bench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const auto counter = [&run](const char* name) {
            const auto found = run.counters.find(name);
            return found == run.counters.end() ? 0.0 : found->second.value;
        };
        m_rows.push_back({run.run_name.function_name, counter("MB/s"), counter("baseline MB/s"),
                          counter("ratio")});
    }
    ConsoleReporter::ReportRuns(runs);
}

void SummaryReporter::printSummary() const {
    std::printf("\n%-22s %10s %14s %8s\n", "work vs baseline", "MB/s", "baseline MB/s", "ratio");
    for (const Row& row : m_rows) {
        std::printf("%-22s %10.0f %14.0f %8.2f\n", row.name.c_str(), row.megabytesPerSecond,
                    row.baselineMegabytesPerSecond, row.ratio);
    }
}

} // namespace zettori::bench
