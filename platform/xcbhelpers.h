#pragma once
// Small XCB helpers shared by the program, the installer and the input
// reader: a reply or error that XCB hands over for the caller to free, freed
// on every way out; an atom by name; the root window of a screen. Header
// only, so that what uses them links XCB itself and the platform library
// does not.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

struct FreeWithFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeWithFree>;

// The reply to a request, empty where the server refused it. The refusal is
// taken and freed here instead of landing in the connection's event queue.
template <typename Reply, typename Cookie>
XcbReply<Reply> checkedReply(xcb_connection_t* c, Cookie cookie,
                             Reply* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**))
{
    xcb_generic_error_t* error = nullptr;
    XcbReply<Reply> r(reply(c, cookie, &error));
    std::free(error);
    return r;
}

// The atom of `name`, XCB_ATOM_NONE where the server gives none.
inline xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    const auto reply = checkedReply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                    xcb_intern_atom_reply);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The root window of screen `number` of the connection's display, XCB_NONE
// where the display has no such screen.
inline xcb_window_t rootWindow(xcb_connection_t* c, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < number && it.rem; ++i)
        xcb_screen_next(&it);
    return it.rem ? it.data->root : xcb_window_t(XCB_NONE);
}

} // namespace platform
