#pragma once

#include <system_error>

namespace zettori::platform {

// Checks a file opened with O_NONBLOCK, so that the opening of a FIFO without a writer did not
// wait: anything but a regular file is refused, and a regular file waits for its reads and writes
// from then on. A descriptor that did not open gives the opening's reason.
std::error_code checkRegularFile(int file);

} // namespace zettori::platform
