#pragma once

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace zettori::bench {

// Reports as the console does, then prints one table of every paired benchmark's throughput, its
// baseline's, the ratio of their times and the goal for it; after the rows of one work against
// other converters, a row against the fastest of them. Benchmarks that are not paired give their
// time per run instead.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    void printSummary() const;

private:
    struct Row {
        std::string name;
        double megabytesPerSecond;
        double baselineMegabytesPerSecond;
        double ratio;
        double goal;
        double aim;
        bool againstPeer;
        double microseconds;
    };
    std::vector<Row> withFastestPeers() const;
    std::vector<Row> m_rows;
};

} // namespace zettori::bench
