#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>

namespace zettori::bench {

// Times a piece of the program's work and its baseline in turns, within the same iterations, so
// that the machine's passing changes of speed touch both alike. The reported time is the work's;
// the counters give its throughput, the baseline's, and its time as a multiple of the baseline's.
template <typename Work, typename Baseline>
void runPaired(benchmark::State& state, std::size_t bytes, std::size_t baselineBytes, Work work,
               Baseline baseline) {
    using Seconds = std::chrono::duration<double>;
    using Clock = std::chrono::steady_clock;
    Seconds workTime{};
    Seconds baselineTime{};
    bool workFirst = true;
    for (auto _ : state) {
        // Turn about, so that neither always runs on what the other left in the caches.
        const auto first = Clock::now();
        workFirst ? work() : baseline();
        const auto second = Clock::now();
        workFirst ? baseline() : work();
        const auto third = Clock::now();
        const Seconds firstTime = second - first;
        const Seconds secondTime = third - second;
        workTime += workFirst ? firstTime : secondTime;
        baselineTime += workFirst ? secondTime : firstTime;
        state.SetIterationTime((workFirst ? firstTime : secondTime).count());
        workFirst = !workFirst;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["MB/s"] = static_cast<double>(bytes) * iterations / workTime.count() / 1e6;
    state.counters["baseline MB/s"] =
        static_cast<double>(baselineBytes) * iterations / baselineTime.count() / 1e6;
    state.counters["ratio"] = workTime.count() / baselineTime.count();
}

} // namespace zettori::bench
