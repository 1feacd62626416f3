#include "graphical_session.h"

namespace zettori::app {

bool graphicalSessionAvailable() {
    return true;
}

} // namespace zettori::app
