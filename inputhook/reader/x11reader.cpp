#include "inputhook/reader/x11reader.h"

#include "inputhook/reader/autorepeat.h"
#include "platform/xcbhelpers.h"

#include <xcb/record.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply: the stream is one request with many replies
#include <xcb/xinput.h>
// The XKB header names a field "explicit", a keyword of C++.
#define explicit explicitComponents
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace tastfang::reader {

namespace {

using platform::XcbReply;
// Replies on the control connection are taken with their refusals, which
// must not land in the event queue the reader drains.
using platform::checkedReply;

// A request whose refusal must only make the start fail.
bool accepted(xcb_connection_t* c, xcb_void_cookie_t cookie)
{
    return !XcbReply<xcb_generic_error_t>(xcb_request_check(c, cookie));
}

// The filter's questions, asked on the control connection: a failed request
// (a window gone meanwhile) comes back as an error value.
class XcbWindowTree final : public WindowTree {
public:
    void attach(xcb_connection_t* connection, xcb_window_t root)
    {
        m_connection = connection;
        m_root = root;
        m_wmState = platform::internAtom(m_connection, "WM_STATE");
    }
    xcb_window_t root() const { return m_root; }

    std::optional<std::pair<int, int>> pointer()
    {
        const auto reply = checkedReply(m_connection, xcb_query_pointer(m_connection, m_root), xcb_query_pointer_reply);
        if (!reply)
            return std::nullopt;
        return std::pair<int, int>{reply->root_x, reply->root_y};
    }

    WindowId childAt(WindowId window, int rootX, int rootY) override
    {
        const auto reply =
            checkedReply(m_connection,
                         xcb_translate_coordinates(m_connection, m_root, window, static_cast<int16_t>(rootX),
                                                   static_cast<int16_t>(rootY)),
                         xcb_translate_coordinates_reply);
        return reply && reply->same_screen ? reply->child : 0;
    }

    bool carriesWmState(WindowId window) override
    {
        if (m_wmState == XCB_NONE)
            return false;
        const auto reply = checkedReply(
            m_connection, xcb_get_property(m_connection, 0, window, m_wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            xcb_get_property_reply);
        return reply && reply->type != XCB_NONE;
    }

    std::vector<WindowId> children(WindowId window) override
    {
        const auto reply = checkedReply(m_connection, xcb_query_tree(m_connection, window), xcb_query_tree_reply);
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

uint32_t steadyMs()
{
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

} // namespace

struct X11Reader::Connections {
    xcb_connection_t* control = nullptr; // pointer mapping, XInput2 events, RECORD control
    xcb_window_t root = XCB_NONE;
    xcb_connection_t* data = nullptr; // RECORD data stream (RECORD only)
    xcb_record_context_t context = 0;
    unsigned int enableSequence = 0;
    int xiOpcode = -1;
    int xkbEvent = -1; // the XKB extension's event code, -1 without XKB
    AutoRepeat repeat;
    // Our clock minus the server's, as small as any event has shown it:
    // an event is read after it was made, so our clock minus this never
    // runs ahead of the server's.
    std::optional<uint32_t> clockOffset;
    std::array<unsigned char, 256> buttonMap{};
    int buttonCount = 0;
    XcbWindowTree tree;
    FrameFilter frames{tree};

    ~Connections()
    {
        if (data)
            xcb_disconnect(data);
        if (control)
            xcb_disconnect(control); // frees the RECORD context with the client
    }

    bool connect()
    {
        int screen = 0;
        control = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(control))
            return false;
        root = platform::rootWindow(control, screen);
        return root != XCB_NONE;
    }

    void readButtonMap()
    {
        buttonCount = 0;
        if (const auto reply = checkedReply(control, xcb_get_pointer_mapping(control), xcb_get_pointer_mapping_reply)) {
            buttonCount = std::min(static_cast<int>(buttonMap.size()), xcb_get_pointer_mapping_map_length(reply.get()));
            std::memcpy(buttonMap.data(), xcb_get_pointer_mapping_map(reply.get()), static_cast<size_t>(buttonCount));
        }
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
        xcb_connection_t* connection = control;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_record_id);
        if (!extension || !extension->present)
            return false;
        if (!checkedReply(connection,
                          xcb_record_query_version(connection, XCB_RECORD_MAJOR_VERSION, XCB_RECORD_MINOR_VERSION),
                          xcb_record_query_version_reply))
            return false;
        data = xcb_connect(nullptr, nullptr);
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
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(control, &xcb_input_id);
        if (!extension || !extension->present)
            return false;
        xiOpcode = extension->major_opcode;
        // Before 2.1 the server hands raw events only to the client that
        // holds a grab's focus; 2.1 and later send them to every selector.
        const auto version =
            checkedReply(control, xcb_input_xi_query_version(control, 2, 2), xcb_input_xi_query_version_reply);
        if (!version)
            return false;
        struct {
            xcb_input_event_mask_t head;
            uint32_t bits;
        } mask{};
        mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER; // all devices would count each press twice
        mask.head.mask_len = 1;
        mask.bits = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
                    XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
        return accepted(control, xcb_input_xi_select_events_checked(control, root, 1, &mask.head));
    }

    // The repeat delay, rate and the keys that repeat, from XKB; told again
    // whenever they change (xset r rate, a key's repeat switched off).
    bool startRepeatControls()
    {
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(control, &xcb_xkb_id);
        if (!extension || !extension->present)
            return false;
        const auto used =
            checkedReply(control, xcb_xkb_use_extension(control, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
                         xcb_xkb_use_extension_reply);
        if (!used || !used->supported)
            return false;
        const xcb_xkb_select_events_details_t none{};
        if (!accepted(control, xcb_xkb_select_events_aux_checked(control, XCB_XKB_ID_USE_CORE_KBD,
                                                                 XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY, 0,
                                                                 XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY, 0, 0, &none)))
            return false;
        xkbEvent = extension->first_event;
        return readRepeatControls();
    }

    bool readRepeatControls()
    {
        const auto reply =
            checkedReply(control, xcb_xkb_get_controls(control, XCB_XKB_ID_USE_CORE_KBD), xcb_xkb_get_controls_reply);
        if (!reply)
            return false;
        RepeatControls controls;
        controls.enabled = (reply->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS) != 0;
        controls.delayMs = reply->repeatDelay;
        controls.intervalMs = reply->repeatInterval;
        std::copy(std::begin(reply->perKeyRepeat), std::end(reply->perKeyRepeat), controls.perKey.begin());
        repeat.setControls(controls);
        return true;
    }

    // Where the server's clock stands now, at the latest.
    uint32_t serverNow() const { return steadyMs() - clockOffset.value_or(steadyMs()); }

    void keyEvent(const xcb_input_raw_key_press_event_t* raw, bool press, Counts& counts)
    {
        const uint32_t offset = steadyMs() - raw->time;
        if (!clockOffset || !repeat.repeating() || static_cast<int32_t>(offset - *clockOffset) < 0)
            clockOffset = offset;
        const auto key = static_cast<uint8_t>(raw->detail);
        if (press) {
            ++counts.keys;
            counts.keys += repeat.pressed(raw->sourceid, key, raw->time);
        } else {
            counts.keys += repeat.released(raw->sourceid, key, raw->time);
        }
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
        for (;;) {
            const XcbReply<xcb_generic_event_t> event(readable ? xcb_poll_for_event(control)
                                                               : xcb_poll_for_queued_event(control));
            if (!event)
                return;
            const uint8_t type = event->response_type & 0x7f;
            if (type == xkbEvent) {
                if (reinterpret_cast<const xcb_xkb_controls_notify_event_t*>(event.get())->xkbType ==
                    XCB_XKB_CONTROLS_NOTIFY)
                    readRepeatControls();
                continue;
            }
            if (type == XCB_MAPPING_NOTIFY) {
                if (reinterpret_cast<const xcb_mapping_notify_event_t*>(event.get())->request == XCB_MAPPING_POINTER)
                    readButtonMap();
                continue;
            }
            if (type != XCB_GE_GENERIC)
                continue;
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
            if (generic->extension != xiOpcode)
                continue;
            if (generic->event_type == XCB_INPUT_RAW_KEY_PRESS || generic->event_type == XCB_INPUT_RAW_KEY_RELEASE) {
                keyEvent(reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event.get()),
                         generic->event_type == XCB_INPUT_RAW_KEY_PRESS, counts);
            } else if (generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
                const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event.get());
                pressed(raw->detail, std::nullopt, counts);
            }
        }
    }
};

X11Reader::X11Reader() = default;
X11Reader::~X11Reader() = default;

X11Reader::Mode X11Reader::start(bool recordWanted)
{
    m_x = std::make_unique<Connections>();
    if (!m_x->connect())
        return Mode::Failed;
    m_x->readButtonMap();
    m_x->tree.attach(m_x->control, m_x->root);
    if (recordWanted && m_x->startRecord())
        return Mode::Record;
    if (m_x->data) {
        xcb_disconnect(m_x->data);
        m_x->data = nullptr;
    }
    if (m_x->startXInput2())
        return m_x->startRepeatControls() ? Mode::XInput2 : Mode::XInput2NoRepeats;
    if (!recordWanted && m_x->startRecord())
        return Mode::Record;
    return Mode::Failed;
}

std::vector<int> X11Reader::descriptors() const
{
    std::vector<int> fds{xcb_get_file_descriptor(m_x->control)};
    if (m_x->data)
        fds.push_back(xcb_get_file_descriptor(m_x->data));
    return fds;
}

bool X11Reader::read(Counts& counts, bool controlReadable)
{
    // XCB may hold input already read that poll() cannot see.
    m_x->readControl(counts, controlReadable);
    if (m_x->data && !m_x->readRecord(counts))
        return false;
    if (m_x->repeat.repeating())
        counts.keys += m_x->repeat.upTo(m_x->serverNow());
    return !xcb_connection_has_error(m_x->control);
}

bool X11Reader::repeating() const
{
    return m_x->repeat.repeating();
}

} // namespace tastfang::reader
