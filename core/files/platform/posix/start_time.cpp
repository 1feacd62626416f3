#include "files/platform/posix/start_time.h"

#include <ctime>

namespace zettori::platform {

namespace {

// Linux dates files by its coarse clock, which may lag the fine one by a few milliseconds; a file
// written right after the start must never seem to be older than the start.
#ifdef CLOCK_REALTIME_COARSE
constexpr clockid_t kFileClock = CLOCK_REALTIME_COARSE;
#else
constexpr clockid_t kFileClock = CLOCK_REALTIME;
#endif

std::chrono::nanoseconds now() {
    timespec time{};
    ::clock_gettime(kFileClock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// Taken once, as the program is loaded and before main runs, so before this run writes anything.
const std::chrono::nanoseconds kStartTime = now();

} // namespace

std::chrono::nanoseconds programStartTime() {
    return kStartTime;
}

} // namespace zettori::platform
