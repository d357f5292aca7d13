// The X side of the backend choice, apart so that the choice itself stays
// free of X (and testable as a table). Core XCB only, like the reader's
// connection: the one XInput request it needs is put together here, so that
// the program maps no XInput library for one question at start-up (the
// reader, which reads XInput, is a process of its own).
#include "inputhook/backendchoice.h"
#include "platform/xcbhelpers.h"

#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdint>
#include <string_view>

namespace tastfang {

namespace {

// XCB keeps the extension's opcode and presence here once asked.
xcb_extension_t inputExtension{"XInputExtension", 0};
constexpr uint8_t kListInputDevices = 2;

bool hasXwaylandDevice(xcb_connection_t* c)
{
    uint8_t request[4] = {}; // the opcodes and the length, filled in by XCB
    iovec parts[3];          // XCB writes into the two before the request
    parts[2] = {request, sizeof request};
    const xcb_protocol_request_t info{.count = 1, .ext = &inputExtension, .opcode = kListInputDevices, .isvoid = 0};
    const unsigned sequence = xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &info);
    if (sequence == 0)
        return false;
    xcb_generic_error_t* error = nullptr;
    const platform::XcbReply<uint8_t> reply(static_cast<uint8_t*>(xcb_wait_for_reply(c, sequence, &error)));
    std::free(error);
    if (!reply)
        return false;
    const auto* header = reinterpret_cast<const xcb_generic_reply_t*>(reply.get());
    return namesXwaylandDevice(reply.get(), sizeof(xcb_generic_reply_t) + size_t(header->length) * 4);
}

} // namespace

// The reply: a 32-byte header with the number of devices at byte 8, then
// 8 bytes per device (its number of class records at byte 5), the class
// records (each giving its own length in bytes at byte 1), and the names,
// each a length byte and its characters. Xwayland names its devices
// "xwayland-pointer:N", "xwayland-keyboard:N".
bool namesXwaylandDevice(const uint8_t* reply, size_t size)
{
    constexpr size_t kHeader = 32;
    constexpr size_t kDevice = 8;
    if (size < kHeader)
        return false;
    const size_t devices = reply[8];
    if (size - kHeader < devices * kDevice)
        return false;
    size_t classes = 0;
    for (size_t i = 0; i < devices; ++i)
        classes += reply[kHeader + i * kDevice + 5];
    size_t at = kHeader + devices * kDevice;
    for (size_t i = 0; i < classes; ++i) {
        if (size - at < 2 || reply[at + 1] < 2 || size - at < reply[at + 1])
            return false;
        at += reply[at + 1];
    }
    constexpr std::string_view kPrefix = "xwayland-";
    for (size_t i = 0; i < devices; ++i) {
        if (at >= size || size - at - 1 < reply[at])
            return false;
        const std::string_view name(reinterpret_cast<const char*>(reply + at + 1), reply[at]);
        if (name.starts_with(kPrefix))
            return true;
        at += 1 + name.size();
    }
    return false;
}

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
    xcb_prefetch_extension_data(c, &inputExtension);
    const auto extension = platform::checkedReply(c, cookie, xcb_query_extension_reply);
    bool xwayland = extension && extension->present;
    if (!xwayland) {
        const xcb_query_extension_reply_t* input = xcb_get_extension_data(c, &inputExtension);
        xwayland = input && input->present && hasXwaylandDevice(c);
    }
    xcb_disconnect(c);
    return xwayland ? XServer::Xwayland : XServer::Native;
}

} // namespace tastfang
