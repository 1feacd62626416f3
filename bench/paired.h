#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <type_traits>

namespace zettori::bench {

using Seconds = std::chrono::duration<double>;

// Times a piece of the program's work and its baseline in turns, within the same iterations, so
// that the machine's passing changes of speed touch both alike. A baseline that returns Seconds
// times itself (a converter in another process, whose figure must leave out the pipe). The
// reported time is the work's; the counters give its throughput, the baseline's, and its time as a
// multiple of the baseline's.
template <typename Work, typename Baseline>
void runPaired(benchmark::State& state, std::size_t bytes, std::size_t baselineBytes, Work work,
               Baseline baseline) {
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto&& run) {
        if constexpr (std::is_same_v<std::invoke_result_t<decltype(run)>, Seconds>) {
            return run();
        } else {
            const auto start = Clock::now();
            run();
            return Seconds(Clock::now() - start);
        }
    };
    Seconds workTime{};
    Seconds baselineTime{};
    bool workFirst = true;
    for (auto _ : state) {
        // Turn about, so that neither always runs on what the other left in the caches.
        Seconds thisWork{};
        if (workFirst) {
            thisWork = timed(work);
            baselineTime += timed(baseline);
        } else {
            baselineTime += timed(baseline);
            thisWork = timed(work);
        }
        workTime += thisWork;
        state.SetIterationTime(thisWork.count());
        workFirst = !workFirst;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["MB/s"] = static_cast<double>(bytes) * iterations / workTime.count() / 1e6;
    state.counters["baseline MB/s"] =
        static_cast<double>(baselineBytes) * iterations / baselineTime.count() / 1e6;
    state.counters["ratio"] = workTime.count() / baselineTime.count();
}

// The ratio the work should stay at or under, and the one it aims for; the summary prints them.
inline void setGoal(benchmark::State& state, double goal, double aim = 0) {
    state.counters["goal"] = goal;
    state.counters["aim"] = aim;
}

// Marks the baseline as another converter doing the same work, so that the summary also compares
// the work with the fastest of them.
inline void markPeer(benchmark::State& state) {
    state.counters["peer"] = 1;
}

} // namespace zettori::bench
