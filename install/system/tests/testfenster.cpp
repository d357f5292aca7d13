// Test helper: maps one top-level window that carries _NET_WM_PID and
// WM_CLIENT_MACHINE, as toolkit programs do, and keeps it until the window
// manager closes it or the process is ended. With --kind the window belongs
// to a child process while the parent waits for it, like a launcher.

#include "platform/xcbhelpers.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::internAtom;

int zeigeFenster()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 3;
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t werte[] = {s->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, s->root, 10, 10, 200, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      s->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, werte);
    const uint32_t pid = uint32_t(::getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, internAtom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    char rechner[256] = {};
    ::gethostname(rechner, sizeof rechner - 1);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(rechner)), rechner);
    const char titel[] = "Testfenster";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof titel - 1, titel);
    const xcb_atom_t protokolle = internAtom(c, "WM_PROTOCOLS");
    const xcb_atom_t schliessen = internAtom(c, "WM_DELETE_WINDOW");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, protokolle, XCB_ATOM_ATOM, 32, 1, &schliessen);
    xcb_map_window(c, w);
    xcb_flush(c);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const bool ende = (e->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                          reinterpret_cast<xcb_client_message_event_t*>(e)->data.data32[0] == schliessen;
        std::free(e);
        if (ende)
            break;
    }
    xcb_disconnect(c);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--kind") {
        const pid_t kind = ::fork();
        if (kind == 0)
            return zeigeFenster();
        int status = 0;
        ::waitpid(kind, &status, 0);
        return 0;
    }
    return zeigeFenster();
}
