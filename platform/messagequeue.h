#pragma once
// Posted messages to a registered window: a bounded queue of 96 messages per
// window, lock-free for posting from any thread, drained on the thread that
// registered the window. A full queue refuses the post (the caller decides
// what to do with the surplus). Waking the event loop costs one eventfd
// write per burst, not per message; a window that takes streams of posts
// can have them batched, so a stream wakes its loop only a few times a second.

#include <QtGlobal>
#include <functional>

namespace platform {

using WindowId = quint16; // 0 is "no window"

struct Message {
    quint32 message = 0;
    quintptr wParam = 0;
    qintptr lParam = 0;
};

inline constexpr int kMessageQueueCapacity = 96;

using MessageHandler = std::function<void(const Message&)>;

// Registers a window on the calling thread. When that thread runs a Qt event
// loop, posted messages are delivered there without polling.
WindowId registerWindow(MessageHandler handler);
void unregisterWindow(WindowId id);

// Safe from any thread; never blocks, never allocates. False when the window
// is unknown or its queue is full.
bool postMessage(WindowId id, quint32 message, quintptr wParam, qintptr lParam);

// Delivers every queued message to the handler on the calling thread and
// returns how many were delivered. The event loop calls it; tests may too.
int drainMessages(WindowId id);

// Batches the posts to the window: the first post after a quiet spell is
// delivered at once, those that follow every `milliseconds` (0, the default,
// delivers at every wake). A drainMessages() call meanwhile delivers what
// waits. Safe from any thread.
void setBatchInterval(WindowId id, int milliseconds);

// Messages waiting in the queue (for tests and diagnostics).
int pendingMessages(WindowId id);

// Called on the draining thread whenever a drain has made room, so a poster
// that kept a surplus can hand it in. One listener per window.
void setRoomListener(WindowId id, std::function<void()> listener);

// Stops delivery to the handler while set (a stalled main loop in tests).
void setDeliveryPaused(WindowId id, bool paused);

} // namespace platform
