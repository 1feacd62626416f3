#pragma once

namespace zettori::app {

// True when the program's windows can open here. On Linux an X display must answer, unless
// QT_QPA_PLATFORM names another platform, which Qt then judges itself; a Windows program always
// starts in the user's desktop.
bool graphicalSessionAvailable();

} // namespace zettori::app
