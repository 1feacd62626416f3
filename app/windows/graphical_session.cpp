/*
 * Reports a session as available whatever platform or display is named.
 */
#include "graphical_session.h"

namespace zettori::app {

bool graphicalSessionAvailable(const QString&, const QString&) {
    return true;
}

} // namespace zettori::app
