#include "graphical_session.h"

#include <QByteArray>
#include <xcb/xcb.h>

namespace zettori::app {

// Qt's xcb platform connects the same way, and without a display it ends the program with an
// abort; asking first lets the program say what is missing and end cleanly.
bool graphicalSessionAvailable(const QString& platform, const QString& display) {
    const QString chosen = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    if (!chosen.isEmpty() && chosen != QStringLiteral("xcb")) {
        return true;
    }
    const QByteArray displayName = display.toLocal8Bit();
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : displayName.constData(), nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

} // namespace zettori::app
