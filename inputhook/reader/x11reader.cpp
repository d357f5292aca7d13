#include "inputhook/reader/x11reader.h"

#include "platform/xcbreply.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <xcb/record.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply: the stream is one request with many replies

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace tastfang::reader {

namespace {

using platform::XcbReply;

// The reply to a request on the control connection. Its error, if any, is
// taken and freed here, so that none reaches Xlib's error handler.
template <typename Reply, typename Cookie>
XcbReply<Reply> answer(xcb_connection_t* c, Cookie cookie,
                       Reply* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**))
{
    xcb_generic_error_t* error = nullptr;
    XcbReply<Reply> r(reply(c, cookie, &error));
    std::free(error);
    return r;
}

// Xlib's default error handler ends the process; while the input services
// are probed a refusal must only make the start fail.
bool xErrorSeen = false;
int noteXError(Display*, XErrorEvent*)
{
    xErrorSeen = true;
    return 0;
}

class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display) : m_display(display)
    {
        XSync(m_display, False);
        xErrorSeen = false;
        m_previous = XSetErrorHandler(noteXError);
    }
    ~ErrorTrap() { XSetErrorHandler(m_previous); }
    bool failed()
    {
        XSync(m_display, False);
        return xErrorSeen;
    }

  private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

// The filter's questions, asked through XCB on the control connection: a
// failed request (a window gone meanwhile) comes back as an error value
// instead of reaching Xlib's error handler.
class XcbWindowTree final : public WindowTree {
  public:
    void attach(Display* display)
    {
        m_connection = XGetXCBConnection(display);
        m_root = static_cast<xcb_window_t>(DefaultRootWindow(display));
        const char name[] = "WM_STATE";
        if (const auto reply = answer(m_connection,
                                      xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(sizeof name - 1), name),
                                      xcb_intern_atom_reply))
            m_wmState = reply->atom;
    }
    xcb_window_t root() const { return m_root; }

    std::optional<std::pair<int, int>> pointer()
    {
        const auto reply = answer(m_connection, xcb_query_pointer(m_connection, m_root), xcb_query_pointer_reply);
        if (!reply)
            return std::nullopt;
        return std::pair<int, int>{reply->root_x, reply->root_y};
    }

    WindowId childAt(WindowId window, int rootX, int rootY) override
    {
        const auto reply = answer(m_connection,
                                  xcb_translate_coordinates(m_connection, m_root, window, static_cast<int16_t>(rootX),
                                                            static_cast<int16_t>(rootY)),
                                  xcb_translate_coordinates_reply);
        return reply && reply->same_screen ? reply->child : 0;
    }

    bool carriesWmState(WindowId window) override
    {
        if (m_wmState == XCB_NONE)
            return false;
        const auto reply = answer(
            m_connection, xcb_get_property(m_connection, 0, window, m_wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            xcb_get_property_reply);
        return reply && reply->type != XCB_NONE;
    }

    std::vector<WindowId> children(WindowId window) override
    {
        const auto reply = answer(m_connection, xcb_query_tree(m_connection, window), xcb_query_tree_reply);
        if (!reply)
            return {};
        const xcb_window_t* first = xcb_query_tree_children(reply.get());
        return std::vector<WindowId>(first, first + xcb_query_tree_children_length(reply.get()));
    }

  private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_wmState = XCB_NONE;
};

// Protocol constants of the RECORD stream: the category of intercepted
// server output, and the size of a core event.
constexpr uint8_t kFromServer = 0;
constexpr int kEventSize = 32;
constexpr uint8_t kGenericEvent = 35;

} // namespace

struct X11Reader::Connections {
    Display* control = nullptr;          // pointer mapping, XInput2 events, RECORD control
    xcb_connection_t* data = nullptr;    // RECORD data stream (RECORD only)
    xcb_record_context_t context = 0;
    unsigned int enableSequence = 0;
    int xiOpcode = -1;
    std::array<unsigned char, 256> buttonMap{};
    int buttonCount = 0;
    XcbWindowTree tree;
    FrameFilter frames{tree};

    ~Connections()
    {
        if (data)
            xcb_disconnect(data);
        if (control)
            XCloseDisplay(control); // frees the RECORD context with the client
    }

    void readButtonMap()
    {
        buttonCount = XGetPointerMapping(control, buttonMap.data(), static_cast<int>(buttonMap.size()));
    }

    // Both RECORD and raw events report the physical button; the user's
    // left and right are what the pointer mapping makes of it. A press on a
    // window manager's frame is no click (raw events carry no position, so
    // the pointer is asked where it is).
    void pressed(unsigned physical, std::optional<std::pair<int, int>> at, Counts& counts)
    {
        int logical = static_cast<int>(physical);
        if (physical >= 1 && static_cast<int>(physical) <= buttonCount)
            logical = buttonMap[physical - 1];
        if (logical != 1 && logical != 3) // off, middle, the wheel and extra buttons are no clicks
            return;
        if (!at)
            at = tree.pointer();
        if (at && frames.onFrame(tree.root(), at->first, at->second))
            return;
        ++(logical == 1 ? counts.left : counts.right);
    }

    bool startRecord()
    {
        xcb_connection_t* connection = XGetXCBConnection(control);
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_record_id);
        if (!extension || !extension->present)
            return false;
        if (!answer(connection,
                    xcb_record_query_version(connection, XCB_RECORD_MAJOR_VERSION, XCB_RECORD_MINOR_VERSION),
                    xcb_record_query_version_reply))
            return false;
        data = xcb_connect(DisplayString(control), nullptr);
        if (xcb_connection_has_error(data))
            return false;
        // Two ranges, so that the releases between KeyPress and ButtonPress
        // are never sent to us.
        std::array<xcb_record_range_t, 2> ranges{};
        ranges[0].device_events = {XCB_KEY_PRESS, XCB_KEY_PRESS};
        ranges[1].device_events = {XCB_BUTTON_PRESS, XCB_BUTTON_PRESS};
        const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
        context = xcb_generate_id(connection);
        const xcb_void_cookie_t created = xcb_record_create_context_checked(
            connection, context, 0, 1, static_cast<uint32_t>(ranges.size()), &clients, ranges.data());
        if (XcbReply<xcb_generic_error_t>(xcb_request_check(connection, created))) {
            context = 0;
            return false;
        }
        enableSequence = xcb_record_enable_context(data, context).sequence;
        return xcb_flush(data) > 0;
    }

    bool startXInput2()
    {
        int event = 0;
        int error = 0;
        if (!XQueryExtension(control, "XInputExtension", &xiOpcode, &event, &error))
            return false;
        // Before 2.1 the server hands raw events only to the client that
        // holds a grab's focus; 2.1 and later send them to every selector.
        int major = 2;
        int minor = 2;
        if (XIQueryVersion(control, &major, &minor) != Success)
            return false;
        std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
        XISetMask(bits.data(), XI_RawKeyPress);
        XISetMask(bits.data(), XI_RawButtonPress);
        XIEventMask mask;
        mask.deviceid = XIAllMasterDevices; // all devices would count each press twice
        mask.mask_len = static_cast<int>(bits.size());
        mask.mask = bits.data();
        ErrorTrap trap(control);
        XISelectEvents(control, DefaultRootWindow(control), &mask, 1);
        return !trap.failed();
    }

    // One reply of the stream holds every event the server intercepted
    // since its last flush: a batch, taken apart in place.
    void recorded(const xcb_record_enable_context_reply_t* reply, Counts& counts)
    {
        if (reply->category != kFromServer || reply->element_header != 0)
            return;
        const uint8_t* bytes = xcb_record_enable_context_data(reply);
        const int length = xcb_record_enable_context_data_length(reply);
        for (int at = 0; at + kEventSize <= length;) {
            // Only the type and, for buttons, the detail byte and position
            // are looked at: the key code is never read.
            const uint8_t type = bytes[at] & 0x7f;
            if (type == XCB_KEY_PRESS) {
                ++counts.keys;
            } else if (type == XCB_BUTTON_PRESS) {
                xcb_button_press_event_t event;
                std::memcpy(&event, bytes + at, sizeof event);
                pressed(event.detail, std::pair<int, int>{event.root_x, event.root_y}, counts);
            }
            int size = kEventSize;
            if (type == kGenericEvent) {
                uint32_t words = 0;
                std::memcpy(&words, bytes + at + 4, sizeof words);
                size += static_cast<int>(words) * 4;
            }
            at += size;
        }
    }

    bool readRecord(Counts& counts)
    {
        for (;;) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            const bool answered = xcb_poll_for_reply(data, enableSequence, &reply, &error);
            const XcbReply<xcb_generic_error_t> dropped(error);
            const XcbReply<xcb_record_enable_context_reply_t> batch(
                static_cast<xcb_record_enable_context_reply_t*>(reply));
            if (!answered || !batch)
                break;
            recorded(batch.get(), counts);
        }
        // Events sent to every client (MappingNotify) land here too.
        while (XcbReply<xcb_generic_event_t>(xcb_poll_for_queued_event(data))) {
        }
        return !xcb_connection_has_error(data);
    }

    void readControl(Counts& counts, bool readable)
    {
        while ((readable ? XPending(control) : QLength(control)) > 0) {
            XEvent event{};
            XNextEvent(control, &event);
            if (event.type == MappingNotify) {
                if (event.xmapping.request == MappingPointer)
                    readButtonMap();
                continue;
            }
            if (event.type != GenericEvent || event.xcookie.extension != xiOpcode)
                continue;
            if (!XGetEventData(control, &event.xcookie))
                continue;
            if (event.xcookie.evtype == XI_RawKeyPress) {
                ++counts.keys;
            } else if (event.xcookie.evtype == XI_RawButtonPress) {
                const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
                pressed(static_cast<unsigned>(raw->detail), std::nullopt, counts);
            }
            XFreeEventData(control, &event.xcookie);
        }
    }
};

X11Reader::X11Reader() = default;
X11Reader::~X11Reader() = default;

X11Reader::Mode X11Reader::start(bool recordWanted)
{
    m_x = std::make_unique<Connections>();
    m_x->control = XOpenDisplay(nullptr);
    if (!m_x->control)
        return Mode::Failed;
    m_x->readButtonMap();
    m_x->tree.attach(m_x->control);
    if (recordWanted && m_x->startRecord())
        return Mode::Record;
    if (m_x->data) {
        xcb_disconnect(m_x->data);
        m_x->data = nullptr;
    }
    return m_x->startXInput2() ? Mode::XInput2 : Mode::Failed;
}

std::vector<int> X11Reader::descriptors() const
{
    std::vector<int> fds{ConnectionNumber(m_x->control)};
    if (m_x->data)
        fds.push_back(xcb_get_file_descriptor(m_x->data));
    return fds;
}

bool X11Reader::read(Counts& counts, bool controlReadable)
{
    // Xlib may hold buffered input that poll() cannot see; so may XCB.
    m_x->readControl(counts, controlReadable);
    if (m_x->data && !m_x->readRecord(counts))
        return false;
    return !xcb_connection_has_error(XGetXCBConnection(m_x->control));
}

} // namespace tastfang::reader
