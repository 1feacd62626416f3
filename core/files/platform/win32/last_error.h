/*
 * Wraps the thread's last Windows error; call it before another system call replaces that.
 */
#pragma once

#include <system_error>
#include <windows.h>

namespace zettori::platform {

inline std::error_code lastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

} // namespace zettori::platform
