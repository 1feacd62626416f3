#pragma once

#include "graphical_session.h"

#include <variant>

namespace zettori::app {

// Answers the command line before any window opens: --help and --version, a wrong option or
// argument, and a missing graphical session, each in the user's language where there is a
// translation, with no display needed. Gives the exit status when the program ends here, and
// the graphical session when its windows may open, to be closed once Qt's application exists.
std::variant<int, GraphicalSession> answerCommandLine(int argc, char* argv[]);

} // namespace zettori::app
