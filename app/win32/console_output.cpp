#include "console_output.h"

#include "documents/program_identity.h"

#include <cstdio>
#include <string>
#include <windows.h>

namespace zettori::app {

namespace {

bool connected(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

// A program of the Windows subsystem gets no console of its own: its streams lead somewhere only
// when whoever started it connected them.
void showOnConsole(ConsoleStream stream, const QString& text) {
    const bool output = stream == ConsoleStream::Output;
    if (connected(GetStdHandle(output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE))) {
        std::fputs(text.toLocal8Bit().constData(), output ? stdout : stderr);
        std::fflush(output ? stdout : stderr);
        return;
    }
    const std::u16string title(kApplicationTitle);
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.trimmed().utf16()),
                reinterpret_cast<const wchar_t*>(title.c_str()),
                MB_OK | (output ? MB_ICONINFORMATION : MB_ICONWARNING));
}

} // namespace zettori::app
