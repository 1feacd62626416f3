#pragma once

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace zettori::bench {

// Reports as the console does, then prints two tables. The first has every benchmark: for a
// paired one its throughput, its floor's, its time as a multiple of the floor's and the goal
// for that ratio, and after the rows of one work against other converters a row against the
// fastest of them; for one that is not paired its time a run against a goal in time. The second
// has the program's goals, those the other benchmark measures too, each with its figure where
// this run measured it. Every row with a goal says whether it holds.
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
    void printGoals(const std::vector<Row>& rows) const;
    std::vector<Row> m_rows;
};

} // namespace zettori::bench
