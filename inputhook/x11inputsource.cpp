#include "inputhook/x11inputsource.h"

#include "inputhook/framefilter.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/record.h>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace tastfang {

namespace {

// Xlib's default error handler ends the process; while the input services
// are probed a refusal must only make start() fail.
std::atomic<int> xErrorSeen{0};
int noteXError(Display*, XErrorEvent*)
{
    xErrorSeen = 1;
    return 0;
}

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display)
        : m_display(display)
    {
        XSync(m_display, False);
        xErrorSeen = 0;
        m_previous = XSetErrorHandler(noteXError);
    }
    ~ErrorTrap() { XSetErrorHandler(m_previous); }
    bool failed()
    {
        XSync(m_display, False);
        return xErrorSeen != 0;
    }

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

// Xlib ends the process on a broken connection: its I/O error handler is
// one for the whole process (the toolkit installs one that exits too), and
// exit() follows it by default. A lost server must end only the reader;
// the program learns of the loss on its own connection, on its main thread.
// So the reader's displays bypass the process-wide handler, and their exit
// step only marks the connection lost.
std::mutex ownDisplaysLock;
std::vector<Display*> ownDisplays;
XIOErrorHandler othersHandler = nullptr;

int onIOError(Display* display)
{
    {
        std::lock_guard guard(ownDisplaysLock);
        if (std::find(ownDisplays.begin(), ownDisplays.end(), display) != ownDisplays.end())
            return 0;
    }
    return othersHandler ? othersHandler(display) : 0;
}

void markLost(Display*, void* lostFlag)
{
    static_cast<std::atomic<bool>*>(lostFlag)->store(true);
}

// Opens a display of the reader's own, guarded as above.
Display* openOwnDisplay(const char* name, std::atomic<bool>& lost)
{
    static std::once_flag installed;
    std::call_once(installed, [] { othersHandler = XSetIOErrorHandler(onIOError); });
    Display* display = XOpenDisplay(name);
    if (!display)
        return nullptr;
    {
        std::lock_guard guard(ownDisplaysLock);
        ownDisplays.push_back(display);
    }
    XSetIOErrorExitHandler(display, markLost, &lost);
    return display;
}

void forgetOwnDisplay(Display* display)
{
    std::lock_guard guard(ownDisplaysLock);
    ownDisplays.erase(std::remove(ownDisplays.begin(), ownDisplays.end(), display), ownDisplays.end());
}

void closeOwnDisplay(Display* display)
{
    XCloseDisplay(display);
    forgetOwnDisplay(display);
}

void warnNoRepeats()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::fputs("TASTFANG: Die X-Erweiterung RECORD ist nicht nutzbar; es wird XInput2 benutzt. "
                   "Tastenwiederholungen werden dabei nicht gezählt.\n",
                   stderr);
    });
}

// TASTFANG_INPUT=xinput2 skips RECORD, for a server whose RECORD misbehaves
// (and to try the fallback where RECORD is present).
bool recordWanted()
{
    const char* choice = std::getenv("TASTFANG_INPUT");
    return !choice || std::strcmp(choice, "xinput2") != 0;
}

// The filter's questions, asked through XCB on the reader's control
// display: a failed request (a window gone meanwhile) comes back as an
// error value instead of reaching Xlib's error handler, which would end the
// process.
class XcbWindowTree final : public WindowTree {
public:
    void attach(Display* display)
    {
        m_connection = XGetXCBConnection(display);
        m_root = static_cast<xcb_window_t>(DefaultRootWindow(display));
        const char name[] = "WM_STATE";
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(sizeof name - 1), name);
        xcb_generic_error_t* error = nullptr;
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, &error)) {
            m_wmState = reply->atom;
            std::free(reply);
        }
        std::free(error);
    }
    xcb_window_t root() const { return m_root; }

    std::optional<std::pair<int, int>> pointer()
    {
        const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(m_connection, m_root);
        xcb_generic_error_t* error = nullptr;
        xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(m_connection, cookie, &error);
        std::free(error);
        if (!reply)
            return std::nullopt;
        const std::pair<int, int> at{reply->root_x, reply->root_y};
        std::free(reply);
        return at;
    }

    WindowId childAt(WindowId window, int rootX, int rootY) override
    {
        const xcb_translate_coordinates_cookie_t cookie = xcb_translate_coordinates(
            m_connection, m_root, window, static_cast<int16_t>(rootX), static_cast<int16_t>(rootY));
        xcb_generic_error_t* error = nullptr;
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(m_connection, cookie, &error);
        std::free(error);
        if (!reply)
            return 0;
        const WindowId child = reply->same_screen ? reply->child : 0;
        std::free(reply);
        return child;
    }

    bool carriesWmState(WindowId window) override
    {
        if (m_wmState == XCB_NONE)
            return false;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, window, m_wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, &error);
        std::free(error);
        if (!reply)
            return false;
        const bool present = reply->type != XCB_NONE;
        std::free(reply);
        return present;
    }

    std::vector<WindowId> children(WindowId window) override
    {
        const xcb_query_tree_cookie_t cookie = xcb_query_tree(m_connection, window);
        xcb_generic_error_t* error = nullptr;
        xcb_query_tree_reply_t* reply = xcb_query_tree_reply(m_connection, cookie, &error);
        std::free(error);
        if (!reply)
            return {};
        const xcb_window_t* first = xcb_query_tree_children(reply);
        std::vector<WindowId> result(first, first + xcb_query_tree_children_length(reply));
        std::free(reply);
        return result;
    }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_wmState = XCB_NONE;
};

} // namespace

struct X11InputSource::Connection {
    platform::InputSink* sink = nullptr;
    Display* control = nullptr; // pointer mapping, XInput2 events, RECORD control
    Display* data = nullptr;    // RECORD data stream (RECORD only)
    XRecordContext context = 0;
    int xiOpcode = -1;
    std::array<unsigned char, 256> buttonMap{};
    int buttonCount = 0;
    XcbWindowTree tree;
    FrameFilter frames{tree};
    // The server went away: no Xlib call on these displays any more, they
    // are left as they are.
    std::atomic<bool> lost{false};

    ~Connection()
    {
        if (lost) {
            forgetOwnDisplay(data);
            forgetOwnDisplay(control);
            return;
        }
        if (context != 0) {
            XRecordDisableContext(control, context);
            XRecordFreeContext(control, context);
            XSync(control, False);
        }
        if (data)
            closeOwnDisplay(data);
        if (control)
            closeOwnDisplay(control);
    }

    void readButtonMap()
    {
        buttonCount = XGetPointerMapping(control, buttonMap.data(), static_cast<int>(buttonMap.size()));
    }

    // Both RECORD and raw events report the physical button; the user's
    // left and right are what the pointer mapping makes of it. A press on a
    // window manager's frame is no click (raw events carry no position, so
    // the pointer is asked where it is).
    void pressed(unsigned physical, std::optional<std::pair<int, int>> at)
    {
        int logical = static_cast<int>(physical);
        if (physical >= 1 && static_cast<int>(physical) <= buttonCount)
            logical = buttonMap[physical - 1];
        if (logical == 0) // the button is switched off
            return;
        if (logical == 1 || logical == 3) {
            if (!at)
                at = tree.pointer();
            if (at && frames.onFrame(tree.root(), at->first, at->second))
                return;
        }
        sink->buttonDown(logical);
    }

    bool startRecord()
    {
        int major = 0;
        int minor = 0;
        if (!XRecordQueryVersion(control, &major, &minor))
            return false;
        data = openOwnDisplay(DisplayString(control), lost);
        if (!data)
            return false;
        XRecordRange* range = XRecordAllocRange();
        if (!range)
            return false;
        range->device_events.first = KeyPress;
        range->device_events.last = ButtonPress;
        XRecordClientSpec clients = XRecordAllClients;
        {
            ErrorTrap trap(control);
            context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
            if (trap.failed())
                context = 0;
        }
        XFree(range);
        if (context == 0)
            return false;
        if (!XRecordEnableContextAsync(data, context, &Connection::recorded,
                                       reinterpret_cast<XPointer>(this))) {
            return false;
        }
        XFlush(data);
        return true;
    }

    static void recorded(XPointer closure, XRecordInterceptData* intercepted)
    {
        auto* self = reinterpret_cast<Connection*>(closure);
        if (intercepted->category == XRecordFromServer && intercepted->data_len > 0) {
            // Only the type and, for buttons, the detail byte are looked at:
            // the key code is never read.
            const unsigned char type = intercepted->data[0] & 0x7f;
            if (type == KeyPress) {
                self->sink->keyDown();
            } else if (type == ButtonPress) {
                std::optional<std::pair<int, int>> at;
                if (intercepted->data_len * 4 >= sizeof(xEvent)) {
                    xEvent event;
                    std::memcpy(&event, intercepted->data, sizeof event);
                    at = std::pair<int, int>{event.u.keyButtonPointer.rootX, event.u.keyButtonPointer.rootY};
                }
                self->pressed(intercepted->data[1], at);
            }
        }
        XRecordFreeData(intercepted);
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

    void readRecord()
    {
        XRecordProcessReplies(data);
        // Events sent to every client (MappingNotify) land in this queue too;
        // while one sits there Xlib reads no further replies.
        while (!lost && QLength(data) > 0) {
            XEvent ignored;
            XNextEvent(data, &ignored);
            XRecordProcessReplies(data);
        }
    }

    void readControl()
    {
        while (!lost && XPending(control) > 0) {
            XEvent event{};
            XNextEvent(control, &event);
            if (lost) // no event was read
                return;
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
                sink->keyDown();
            } else if (event.xcookie.evtype == XI_RawButtonPress) {
                const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
                pressed(static_cast<unsigned>(raw->detail), std::nullopt);
            }
            XFreeEventData(control, &event.xcookie);
        }
    }
};

X11InputSource::~X11InputSource()
{
    stop();
}

bool X11InputSource::start(platform::InputSink* sink)
{
    if (m_reader.joinable() || !sink)
        return false;
    auto connection = std::make_unique<Connection>();
    connection->sink = sink;
    connection->control = openOwnDisplay(nullptr, connection->lost);
    if (!connection->control)
        return false;
    connection->readButtonMap();
    connection->tree.attach(connection->control);
    if (!recordWanted() || !connection->startRecord()) {
        if (connection->context != 0) {
            XRecordFreeContext(connection->control, connection->context);
            connection->context = 0;
        }
        if (connection->data) {
            closeOwnDisplay(connection->data);
            connection->data = nullptr;
        }
        if (!connection->startXInput2())
            return false;
        warnNoRepeats();
    }
    m_wakeFd = eventfd(0, EFD_CLOEXEC);
    if (m_wakeFd < 0)
        return false;
    m_reader = std::thread(&X11InputSource::run, this, connection.release());
    return true;
}

void X11InputSource::stop()
{
    if (!m_reader.joinable())
        return;
    const uint64_t one = 1;
    while (write(m_wakeFd, &one, sizeof one) < 0) {
    }
    m_reader.join();
    close(m_wakeFd);
    m_wakeFd = -1;
}

void X11InputSource::run(Connection* raw)
{
    std::unique_ptr<Connection> connection(raw);
    // A write to a server that went away raises SIGPIPE, which would end the
    // whole process; blocked here, the write fails and the loss is noticed.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::array<pollfd, 3> fds{};
    fds[0] = {m_wakeFd, POLLIN, 0};
    fds[1] = {ConnectionNumber(connection->control), POLLIN, 0};
    nfds_t count = 2;
    if (connection->data) {
        fds[2] = {ConnectionNumber(connection->data), POLLIN, 0};
        count = 3;
    }
    for (;;) {
        // Xlib may already hold buffered input that poll() cannot see.
        connection->readControl();
        if (connection->data && !connection->lost)
            connection->readRecord();
        if (connection->lost)
            return;
        if (poll(fds.data(), count, -1) < 0)
            continue;
        if (fds[0].revents != 0)
            return;
        if ((fds[1].revents | (count == 3 ? fds[2].revents : 0)) & (POLLHUP | POLLERR)) {
            connection->lost = true;
            return;
        }
    }
}

} // namespace tastfang
