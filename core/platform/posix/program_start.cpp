#include "platform/posix/program_start.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace zettori::platform {

namespace {

std::chrono::nanoseconds now(clockid_t clock) {
    timespec time{};
    ::clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The 22nd field of /proc/self/stat: the start in clock ticks after the system's boot. The
// program's name, the second field, may hold spaces and parentheses, so counting starts after
// the last ")".
std::optional<unsigned long long> startTicksAfterBoot() {
    std::ifstream file("/proc/self/stat");
    std::string line;
    std::getline(file, line);
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field) {
        fields >> skipped;
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) {
        return std::nullopt;
    }
    return ticks;
}

} // namespace

std::optional<std::chrono::nanoseconds> programStartTime() {
    const std::optional<unsigned long long> ticks = startTicksAfterBoot();
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!ticks || ticksPerSecond <= 0) {
        return std::nullopt;
    }
    const std::chrono::nanoseconds startAfterBoot(static_cast<long long>(
        *ticks * 1'000'000'000ULL / static_cast<unsigned long long>(ticksPerSecond)));
    return now(CLOCK_REALTIME) - (now(CLOCK_BOOTTIME) - startAfterBoot);
}

} // namespace zettori::platform
