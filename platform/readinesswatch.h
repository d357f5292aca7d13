#pragma once
// Read readiness of descriptors on a thread's event loop. All the watches of
// a thread share one epoll descriptor, and only that one stands in the
// loop's poll: an idle wake-up then looks at two descriptors (the loop's own
// and this one) however many components wait for input. The epoll
// descriptor is made by the first watch of a thread and closed with its
// last; a thread that never watches has none.
//
// A watch behaves like a QSocketNotifier for reading: level-triggered, so a
// callback that leaves data unread is called again at the next turn of the
// loop; a hang-up or an error counts as readable; a nested event loop
// inside a callback delivers the other watches' readiness too.

#include <functional>
#include <memory>

namespace platform {

class ReadinessWatch {
public:
    // Calls onReady on the calling thread's event loop whenever fd is
    // readable and the watch enabled (it starts enabled). Where the thread
    // has no event loop (or it is gone), the watch stays inert: isActive()
    // is false and onReady is never called. One watch per descriptor and
    // thread. Every call, the destructor included, on the thread that made
    // it; the descriptor must stay open until the watch is destroyed.
    ReadinessWatch(int fd, std::function<void()> onReady);
    // Safe inside any callback, its own included (the callback that runs
    // may destroy its owner): a watch removed during a turn of the loop is
    // not called in it, even where its descriptor was ready in that turn.
    ~ReadinessWatch();
    ReadinessWatch(const ReadinessWatch&) = delete;
    ReadinessWatch& operator=(const ReadinessWatch&) = delete;

    void setEnabled(bool enabled);
    bool isEnabled() const;
    bool isActive() const;

    // The calling thread's epoll descriptor, -1 while it has none (for tests
    // and diagnostics).
    static int threadDescriptor();

    struct Entry;

private:
    std::shared_ptr<Entry> m_entry;
};

} // namespace platform
