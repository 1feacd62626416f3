#pragma once

#include <chrono>

namespace zettori::platform {

// When this run of the program began, as time since the epoch on the clock that dates files.
std::chrono::nanoseconds programStartTime();

} // namespace zettori::platform
