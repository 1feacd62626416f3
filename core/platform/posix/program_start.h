#pragma once

#include <chrono>
#include <optional>

namespace zettori::platform {

// When this process began, as time since the epoch on the clock that dates files; nothing when
// the system does not say.
std::optional<std::chrono::nanoseconds> programStartTime();

} // namespace zettori::platform
