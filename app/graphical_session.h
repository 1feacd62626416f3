#pragma once

#include <QString>

namespace zettori::app {

// True when the program's windows can open here, given the command line's -platform and -display
// (empty when not given). On Linux an X display must answer, unless the platform, from the
// command line or QT_QPA_PLATFORM, is another one, which Qt then judges itself; a Windows program
// always starts in the user's desktop.
bool graphicalSessionAvailable(const QString& platform, const QString& display);

} // namespace zettori::app
