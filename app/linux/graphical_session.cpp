#include "graphical_session.h"

#include <QByteArray>
#include <xcb/xcb.h>

namespace zettori::app {

// Qt's xcb platform connects the same way, and without a display it ends the program with an
// abort; asking first lets the program say what is missing and end cleanly.
bool graphicalSessionAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb") {
        return true;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

} // namespace zettori::app
