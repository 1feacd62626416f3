#pragma once

#include <system_error>
#include <windows.h>

namespace zettori::platform {

// Checks a file just opened: anything but a regular file on a disk is refused before a byte is
// read or written (a device such as NUL or CON, a named pipe, a directory). A handle that did not
// open gives the opening's reason.
std::error_code checkRegularFile(HANDLE file);

} // namespace zettori::platform
