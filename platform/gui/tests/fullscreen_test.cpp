// The full-screen probe against a private Xvfb (-displayfd), with the
// window manager's hints set by the test as a window manager would.
#include "platform/gui/fullscreen.h"
#include "platform/testing/privatexserver.h"
#include "platform/xcbhelpers.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::internAtom;
using platform::testing::PrivaterXServer;

// What the root window names as active: nothing, a living window, or one that was destroyed after
// it had been named.
enum class Aktiv { keins, fenster, verschwunden };

TEST(FullScreenProbe, FragtDasAktiveFenster)
{
    const struct {
        const char* fall;
        Aktiv aktiv;
        std::vector<const char*> zustand; // _NET_WM_STATE of the active window
        bool erwartet;
    } faelle[] = {
        {"no active window named", Aktiv::keins, {}, false},
        {"active window without state", Aktiv::fenster, {}, false},
        {"active window full screen", Aktiv::fenster, {"_NET_WM_STATE_FULLSCREEN"}, true},
        {"full screen among other states", Aktiv::fenster, {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_FULLSCREEN"}, true},
        {"maximised is not full screen",
         Aktiv::fenster,
         {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
         false},
        {"the active window is gone", Aktiv::verschwunden, {"_NET_WM_STATE_FULLSCREEN"}, false},
    };
    PrivaterXServer x;
    ASSERT_FALSE(x.name().isEmpty());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        int nr = 0;
        xcb_connection_t* c = xcb_connect(x.name().constData(), &nr);
        ASSERT_FALSE(xcb_connection_has_error(c));
        const xcb_window_t root = platform::rootWindow(c, nr);
        const quint32 netActive = internAtom(c, "_NET_ACTIVE_WINDOW");
        // All rows share one server, so the property is cleared first; the row without an active
        // window must not depend on what an earlier row set.
        xcb_delete_property(c, root, netActive);
        if (f.aktiv != Aktiv::keins) {
            const xcb_window_t w = xcb_generate_id(c);
            xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              XCB_COPY_FROM_PARENT, 0, nullptr);
            std::vector<quint32> atome;
            for (const char* z : f.zustand)
                atome.push_back(internAtom(c, z));
            // An empty zustand still writes the property, with length 0, so that row tests an
            // empty state list and not an absent one.
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, internAtom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                                static_cast<quint32>(atome.size()), atome.data());
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, netActive, XCB_ATOM_WINDOW, 32, 1, &w);
            // The root property keeps the id of the destroyed window, so the probe is led to a
            // window that no longer exists, although it was full screen.
            if (f.aktiv == Aktiv::verschwunden)
                xcb_destroy_window(c, w);
        }
        // xcb only queues the requests above, and the probe is given just the display name, not
        // this connection. Asking for a reply sends the queue, and since the server handles one
        // connection's requests in order, the reply means that the properties are in place.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // all requests done
        platform::FullScreenProbe probe(x.name());
        EXPECT_EQ(probe.activeWindowIsFullScreen(), f.erwartet);
        // Only after the check: the server destroys a client's windows when its connection closes.
        xcb_disconnect(c);
    }
}

TEST(FullScreenProbe, OhneXServerNieVollbild)
{
    // The name has no display number after the colon, so no connection can come about; the probe
    // must then answer false.
    platform::FullScreenProbe probe(":nicht-da");
    EXPECT_FALSE(probe.activeWindowIsFullScreen());
}

} // namespace
