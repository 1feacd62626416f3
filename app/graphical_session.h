#pragma once

#include <QString>
#include <memory>

namespace zettori::app {

// Whether the program's windows can open here, given the command line's -platform and -display
// (empty when not given). On Linux an X display must answer, unless the platform, from the
// command line or QT_QPA_PLATFORM, is another one, which Qt then judges itself; a Windows program
// always starts in the user's desktop.
//
// The check's connection to the display stays open until close(): an X server resets when its
// last client leaves, and Qt's own connection, opened right after the check, would land in the
// reset and end the program with an abort. So the session is closed once Qt's application exists.
class GraphicalSession {
public:
    GraphicalSession(const QString& platform, const QString& display);
    GraphicalSession(GraphicalSession&& other) noexcept;
    GraphicalSession& operator=(GraphicalSession&& other) noexcept;
    ~GraphicalSession();

    bool available() const;
    void close();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace zettori::app
