#include "platform/gui/fullscreen.h"

#include "platform/xcbreply.h"

#include <xcb/xcb.h>

#include <cstring>

namespace platform {

namespace {

quint32 atom(xcb_connection_t* c, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<quint16>(std::strlen(name)), name), nullptr));
    return r ? r->atom : 0;
}

} // namespace

FullScreenProbe::FullScreenProbe(const QByteArray& displayName)
{
    int screenNumber = 0;
    m_connection = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return;
    m_root = it.data->root;
    m_activeAtom = atom(m_connection, "_NET_ACTIVE_WINDOW");
    m_stateAtom = atom(m_connection, "_NET_WM_STATE");
    m_fullScreenAtom = atom(m_connection, "_NET_WM_STATE_FULLSCREEN");
}

FullScreenProbe::~FullScreenProbe()
{
    xcb_disconnect(m_connection);
}

bool FullScreenProbe::activeWindowIsFullScreen() const
{
    if (!m_root || !m_fullScreenAtom || xcb_connection_has_error(m_connection))
        return false;
    const XcbReply<xcb_get_property_reply_t> active(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, m_activeAtom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    quint32 window = 0;
    if (active && active->format == 32 && xcb_get_property_value_length(active.get()) >= 4)
        window = *static_cast<const quint32*>(xcb_get_property_value(active.get()));
    if (!window)
        return false;
    // A window that is gone answers with an error and no reply.
    const XcbReply<xcb_get_property_reply_t> state(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_stateAtom, XCB_ATOM_ATOM, 0, 64), nullptr));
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
