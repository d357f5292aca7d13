// The X side of the backend choice, apart so that the choice itself stays
// free of X (and testable as a table). XCB, like the reader: the program
// maps no Xlib extension library for one question at start-up.
#include "inputhook/backendchoice.h"
#include "platform/xcbhelpers.h"

#include <xcb/xinput.h>

#include <string_view>

namespace tastfang {

namespace {

// Xwayland names its devices "xwayland-pointer:N", "xwayland-keyboard:N".
bool hasXwaylandDevice(xcb_connection_t* c)
{
    const auto reply = platform::checkedReply(c, xcb_input_list_input_devices(c), xcb_input_list_input_devices_reply);
    if (!reply)
        return false;
    constexpr std::string_view kPrefix = "xwayland-";
    for (xcb_str_iterator_t it = xcb_input_list_input_devices_names_iterator(reply.get()); it.rem; xcb_str_next(&it)) {
        const std::string_view name(xcb_str_name(it.data), size_t(xcb_str_name_length(it.data)));
        if (name.substr(0, kPrefix.size()) == kPrefix)
            return true;
    }
    return false;
}

} // namespace

XServer probeXServer(const std::string& display)
{
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return XServer::Unreachable;
    }
    constexpr char kXwayland[] = "XWAYLAND";
    const xcb_query_extension_cookie_t cookie = xcb_query_extension(c, sizeof kXwayland - 1, kXwayland);
    // Asks for XInput in the same round trip; XCB keeps the answer.
    xcb_prefetch_extension_data(c, &xcb_input_id);
    const auto extension = platform::checkedReply(c, cookie, xcb_query_extension_reply);
    bool xwayland = extension && extension->present;
    if (!xwayland) {
        const xcb_query_extension_reply_t* input = xcb_get_extension_data(c, &xcb_input_id);
        xwayland = input && input->present && hasXwaylandDevice(c);
    }
    xcb_disconnect(c);
    return xwayland ? XServer::Xwayland : XServer::Native;
}

} // namespace tastfang
