#include "summary_reporter.h"

#include <algorithm>
#include <cstdio>

namespace zettori::bench {

namespace {

// "decode mixed vs ICU" compares "decode mixed" with ICU.
std::string workOf(const std::string& name) {
    return name.substr(0, name.find(" vs "));
}

std::string goalText(double goal, double aim) {
    if (goal == 0) {
        return {};
    }
    char text[48];
    if (aim == 0) {
        std::snprintf(text, sizeof(text), "<= %.2f", goal);
    } else {
        std::snprintf(text, sizeof(text), "<= %.2f, aim %.2f", goal, aim);
    }
    return text;
}

} // namespace

// Plain text, since the table is read in logs as often as on a terminal.
SummaryReporter::SummaryReporter()
    : ConsoleReporter(OO_Tabular) {}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const auto counter = [&run](const char* name) {
            const auto found = run.counters.find(name);
            return found == run.counters.end() ? 0.0 : found->second.value;
        };
        m_rows.push_back(
            {run.run_name.function_name, counter("MB/s"), counter("baseline MB/s"),
             counter("ratio"), counter("goal"), counter("aim"), counter("peer") != 0,
             run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                 benchmark::GetTimeUnitMultiplier(run.time_unit)});
    }
    ConsoleReporter::ReportRuns(runs);
}

// The rows, with one more after the last row of each work against other converters: the work
// against the fastest of them, the one its time is the largest multiple of.
std::vector<SummaryReporter::Row> SummaryReporter::withFastestPeers() const {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        rows.push_back(m_rows[i]);
        const std::string work = workOf(m_rows[i].name);
        const bool lastOfWork = i + 1 == m_rows.size() || workOf(m_rows[i + 1].name) != work;
        if (!lastOfWork) {
            continue;
        }
        const Row* fastest = nullptr;
        for (const Row& row : m_rows) {
            if (row.againstPeer && workOf(row.name) == work &&
                (fastest == nullptr || row.ratio > fastest->ratio)) {
                fastest = &row;
            }
        }
        if (fastest != nullptr) {
            Row row = *fastest;
            row.name = work + " vs fastest (" + fastest->name.substr(work.size() + 4) + ")";
            rows.push_back(row);
        }
    }
    return rows;
}

void SummaryReporter::printSummary() const {
    std::printf("\n%-56s %10s %14s %8s  %s\n", "work vs baseline", "MB/s", "baseline MB/s", "ratio",
                "goal");
    for (const Row& row : withFastestPeers()) {
        if (row.ratio == 0) {
            std::printf("%-56s %10.0f us a run %15s  <= %.0f us\n", row.name.c_str(),
                        row.microseconds, "", row.goal);
            continue;
        }
        std::printf("%-56s %10.0f %14.0f %8.2f  %s\n", row.name.c_str(), row.megabytesPerSecond,
                    row.baselineMegabytesPerSecond, row.ratio, goalText(row.goal, row.aim).c_str());
    }
}

} // namespace zettori::bench
