#pragma once

#include <QString>

namespace zettori::app {

// Where the command line's answer goes.
enum class ConsoleStream {
    Output,
    Error,
};

// Writes text where the user who gave the command line reads it: the terminal on Linux; on
// Windows the console or file the stream is connected to, and a message box titled "Zettori"
// when the program was started without one, as from Explorer or a shortcut.
void showOnConsole(ConsoleStream stream, const QString& text);

} // namespace zettori::app
