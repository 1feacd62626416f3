#include "summary_reporter.h"

#include "goals.h"

#include <algorithm>
#include <cstdio>

namespace zettori::bench {

namespace {

// "decode mixed vs ICU" compares "decode mixed" with ICU.
std::string workOf(const std::string& name) {
    return name.substr(0, name.find(" vs "));
}

// One of the program's goals: the figure of the benchmark whose name starts with row, at most so
// much.
struct ProgramGoal {
    const char* row;
    double most;
    const char* measuredBy;
};

constexpr const char* kCore = "core benchmark";
constexpr const char* kWindows = "window benchmark";

constexpr ProgramGoal kProgramGoals[] = {
    {"first screen of 200 MB preview, slowest run, ms", kFirstScreenGoalMilliseconds, kWindows},
    {"peak memory of 200 MB preview / file", kFooterMemoryGoal, kWindows},
    {"writeBoxLines read-me 10 MB vs decodeCp932", kBoxLinesGoal, kCore},
    {"decode read-me 10 MB vs fastest", kReadmePeerGoal, kCore},
    {"encode read-me 10 MB vs fastest", kReadmePeerGoal, kCore},
    {"preview 1 MB vs setPlainText", kPreviewGoal, kWindows},
    {"preview 10 MB vs setPlainText", kPreviewGoal, kWindows},
    {"preview 50 MB vs setPlainText", kPreviewGoal, kWindows},
    {"preview 200 MB vs setPlainText", kPreviewGoal, kWindows},
};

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

// Whether a figure holds its goal, and its aim where it has one; a miss stands out in capitals.
const char* holdsText(double figure, double goal, double aim) {
    if (goal == 0) {
        return "";
    }
    if (figure > goal) {
        return "NO";
    }
    return aim != 0 && figure <= aim ? "yes, aim too" : "yes";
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
    const std::vector<Row> rows = withFastestPeers();
    std::printf("\n%-56s %10s %11s %9s  %-18s %s\n", "work vs floor", "MB/s", "floor MB/s",
                "x floor", "goal", "holds");
    for (const Row& row : rows) {
        if (row.ratio == 0) {
            char goal[32];
            std::snprintf(goal, sizeof(goal), "<= %.0f us", row.goal);
            std::printf("%-56s %10.0f us a run %13s  %-18s %s\n", row.name.c_str(),
                        row.microseconds, "", goal, holdsText(row.microseconds, row.goal, 0));
            continue;
        }
        std::printf("%-56s %10.0f %11.0f %9.2f  %-18s %s\n", row.name.c_str(),
                    row.megabytesPerSecond, row.baselineMegabytesPerSecond, row.ratio,
                    goalText(row.goal, row.aim).c_str(), holdsText(row.ratio, row.goal, row.aim));
    }
    printGoals(rows);
}

// Each goal of the program with the figure this run measured for it, or where it is measured.
void SummaryReporter::printGoals(const std::vector<Row>& rows) const {
    std::printf("\n%-56s %-17s %9s  %-18s %s\n", "the program's goals", "measured by", "figure",
                "goal", "holds");
    for (const ProgramGoal& goal : kProgramGoals) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&goal](const Row& row) {
            return row.name.starts_with(goal.row);
        });
        const std::string bound = goalText(goal.most, 0);
        if (found == rows.end()) {
            std::printf("%-56s %-17s %9s  %-18s %s\n", goal.row, goal.measuredBy, "-",
                        bound.c_str(), "not in this run");
            continue;
        }
        const double figure = found->ratio != 0 ? found->ratio : found->microseconds;
        std::printf("%-56s %-17s %9.2f  %-18s %s\n", found->name.c_str(), goal.measuredBy, figure,
                    bound.c_str(), holdsText(figure, goal.most, 0));
    }
}

} // namespace zettori::bench
