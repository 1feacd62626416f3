/*
 * Writes the text to stdout or stderr in the locale's encoding, adding no newline.
 */
#include "console_output.h"

#include <cstdio>

namespace zettori::app {

void showOnConsole(ConsoleStream stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream == ConsoleStream::Output ? stdout : stderr);
}

} // namespace zettori::app
