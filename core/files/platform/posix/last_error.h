/*
 * Wraps errno, so it must be called before anything else can change errno.
 */
#pragma once

#include <cerrno>
#include <system_error>

namespace zettori::platform {

inline std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace zettori::platform
