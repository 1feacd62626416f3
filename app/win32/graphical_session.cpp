#include "graphical_session.h"

namespace zettori::app {

// A Windows program has no connection of its own to hold.
struct GraphicalSession::Connection {};

GraphicalSession::GraphicalSession(const QString&, const QString&) {}
GraphicalSession::GraphicalSession(GraphicalSession&& other) noexcept = default;
GraphicalSession& GraphicalSession::operator=(GraphicalSession&& other) noexcept = default;
GraphicalSession::~GraphicalSession() = default;

bool GraphicalSession::available() const {
    return true;
}

void GraphicalSession::close() {}

} // namespace zettori::app
