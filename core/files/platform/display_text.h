#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace zettori::platform {

// The path as the user reads it, for any name the file system holds: on POSIX the bytes read as
// UTF-8, on Windows the UTF-16 name itself, and each byte or lone surrogate that makes no
// character shows as U+FFFD. Never throws for a name that is not valid text.
std::u16string pathText(const std::filesystem::path& path);

// The system's own words for reason, in the user's language and decoded from the system's
// encoding; empty when the system has no words for it.
std::u16string systemReasonText(const std::error_code& reason);

// True when the system refused because another program has the file open: a sharing or lock
// violation on Windows, an executable that is running (ETXTBSY) on POSIX.
bool isHeldByAnotherProgram(const std::error_code& reason);

} // namespace zettori::platform
