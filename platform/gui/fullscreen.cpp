#include "platform/gui/fullscreen.h"

#include "platform/xcbhelpers.h"

#include <xcb/xcb.h>

namespace platform {

FullScreenProbe::FullScreenProbe(const QByteArray& displayName) : m_displayName(displayName) {}

// A connection that fails stays failed: every later question is answered
// "not full screen", as for a desktop without an X server.
void FullScreenProbe::connect() const
{
    int screenNumber = 0;
    m_connection = xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    m_root = rootWindow(m_connection, screenNumber);
    if (!m_root)
        return;
    m_activeAtom = internAtom(m_connection, "_NET_ACTIVE_WINDOW");
    m_stateAtom = internAtom(m_connection, "_NET_WM_STATE");
    m_fullScreenAtom = internAtom(m_connection, "_NET_WM_STATE_FULLSCREEN");
}

FullScreenProbe::~FullScreenProbe()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool FullScreenProbe::activeWindowIsFullScreen() const
{
    if (!m_connection)
        connect();
    if (!m_root || !m_fullScreenAtom || xcb_connection_has_error(m_connection))
        return false;
    const auto active =
        checkedReply(m_connection, xcb_get_property(m_connection, 0, m_root, m_activeAtom, XCB_ATOM_WINDOW, 0, 1),
                     xcb_get_property_reply);
    quint32 window = 0;
    if (active && active->format == 32 && xcb_get_property_value_length(active.get()) >= 4)
        window = *static_cast<const quint32*>(xcb_get_property_value(active.get()));
    if (!window)
        return false;
    // A window that is gone answers with an error and no reply; the error
    // is taken with it, as nothing reads this connection's event queue.
    const auto state =
        checkedReply(m_connection, xcb_get_property(m_connection, 0, window, m_stateAtom, XCB_ATOM_ATOM, 0, 64),
                     xcb_get_property_reply);
    if (!state || state->format != 32)
        return false;
    const auto* atoms = static_cast<const quint32*>(xcb_get_property_value(state.get()));
    const int n = xcb_get_property_value_length(state.get()) / 4;
    for (int i = 0; i < n; ++i)
        if (atoms[i] == m_fullScreenAtom)
            return true;
    return false;
}

} // namespace platform
