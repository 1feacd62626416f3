#include "graphical_session.h"

#include <QByteArray>
#include <xcb/xcb.h>

namespace zettori::app {

namespace {

bool needsXDisplay(const QString& platform) {
    const QString chosen = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    return chosen.isEmpty() || chosen == QStringLiteral("xcb");
}

} // namespace

// Qt's xcb platform connects the same way, and without a display it ends the program with an
// abort; asking first lets the program say what is missing and end cleanly.
struct GraphicalSession::Connection {
    explicit Connection(const QString& display) {
        const QByteArray name = display.toLocal8Bit();
        x = xcb_connect(display.isEmpty() ? nullptr : name.constData(), nullptr);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { xcb_disconnect(x); }

    xcb_connection_t* x = nullptr;
};

GraphicalSession::GraphicalSession(const QString& platform, const QString& display) {
    if (needsXDisplay(platform)) {
        m_connection = std::make_unique<Connection>(display);
    }
}

GraphicalSession::GraphicalSession(GraphicalSession&& other) noexcept = default;
GraphicalSession& GraphicalSession::operator=(GraphicalSession&& other) noexcept = default;
GraphicalSession::~GraphicalSession() = default;

bool GraphicalSession::available() const {
    return !m_connection || xcb_connection_has_error(m_connection->x) == 0;
}

void GraphicalSession::close() {
    m_connection.reset();
}

} // namespace zettori::app
