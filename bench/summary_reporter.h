#pragma once

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace zettori::bench {

// Reports as the console does, then prints one table of every paired benchmark's throughput, its
// baseline's and the ratio of their times.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void printSummary() const;

private:
    struct Row {
        std::string name;
        double megabytesPerSecond;
        double baselineMegabytesPerSecond;
        double ratio;
    };
    std::vector<Row> m_rows;
};

} // namespace zettori::bench
