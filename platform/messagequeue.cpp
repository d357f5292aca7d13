#include "platform/messagequeue.h"

#include "platform/everysecond.h"
#include "platform/readinesswatch.h"

#include <QAbstractEventDispatcher>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kWindowSlots = 32;
constexpr size_t kCapacity = size_t(kMessageQueueCapacity);

// Bounded multi-producer queue after Vyukov: each cell carries a sequence
// number telling whether it is free for the producer at a position or
// filled for the consumer at it. A post takes no lock and allocates
// nothing; only the owner thread's registration and its look at the
// handlers take the registry's mutex below.
class Ring {
public:
    void reset()
    {
        for (size_t i = 0; i < kCapacity; ++i)
            m_cells[i].sequence.store(i, std::memory_order_relaxed);
        m_enqueuePos.store(0, std::memory_order_relaxed);
        m_dequeuePos.store(0, std::memory_order_release);
    }

    bool push(const Message& message)
    {
        size_t pos = m_enqueuePos.load(std::memory_order_relaxed);
        Cell* cell = nullptr;
        for (;;) {
            cell = &m_cells[pos % kCapacity];
            const size_t seq = cell->sequence.load(std::memory_order_acquire);
            const auto diff = std::intptr_t(seq) - std::intptr_t(pos);
            if (diff == 0) {
                if (m_enqueuePos.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed))
                    break;
            } else if (diff < 0) {
                return false; // full
            } else {
                pos = m_enqueuePos.load(std::memory_order_relaxed);
            }
        }
        cell->message = message;
        cell->sequence.store(pos + 1, std::memory_order_release);
        return true;
    }

    bool pop(Message* message)
    {
        size_t pos = m_dequeuePos.load(std::memory_order_relaxed);
        Cell* cell = nullptr;
        for (;;) {
            cell = &m_cells[pos % kCapacity];
            const size_t seq = cell->sequence.load(std::memory_order_acquire);
            const auto diff = std::intptr_t(seq) - std::intptr_t(pos + 1);
            if (diff == 0) {
                if (m_dequeuePos.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed))
                    break;
            } else if (diff < 0) {
                return false; // empty, or the next post is still being written
            } else {
                pos = m_dequeuePos.load(std::memory_order_relaxed);
            }
        }
        *message = cell->message;
        cell->sequence.store(pos + kCapacity, std::memory_order_release);
        return true;
    }

    // The next message is complete and can be taken.
    bool readable() const
    {
        const size_t pos = m_dequeuePos.load(std::memory_order_relaxed);
        return m_cells[pos % kCapacity].sequence.load(std::memory_order_acquire) == pos + 1;
    }

    int size() const
    {
        const size_t out = m_dequeuePos.load(std::memory_order_acquire);
        const size_t in = m_enqueuePos.load(std::memory_order_acquire);
        return in > out ? int(std::min(in - out, kCapacity)) : 0;
    }

private:
    struct Cell {
        std::atomic<size_t> sequence{0};
        Message message;
    };
    Cell m_cells[kCapacity];
    alignas(64) std::atomic<size_t> m_enqueuePos{0};
    alignas(64) std::atomic<size_t> m_dequeuePos{0};
};

struct Handlers {
    MessageHandler handler;
    std::function<void()> roomListener;
};

struct Slot {
    std::atomic<bool> open{false};
    std::atomic<bool> paused{false};
    // Set by the consumer when it starts taking messages; the producer that
    // takes it back writes the eventfd, so a burst costs one write per
    // drain, not one per message.
    std::atomic<bool> armed{false};
    // Created once per slot and never closed: a poster racing with
    // unregisterWindow must never write into a reused descriptor. Kept as
    // the descriptor + 1, so that 0 says "none yet" and the table of slots
    // starts all zero: it then lies in .bss, and the pages of slots never
    // used are never touched (otherwise 100 KB of initialised data).
    std::atomic<int> eventFdPlusOne{0};
    // Milliseconds a batch of posts may wait; 0 delivers at every wake.
    std::atomic<int> batchMs{0};
    Ring ring;

    // Owner-thread state, guarded by g_registry.
    std::shared_ptr<const Handlers> handlers;
    std::unique_ptr<ReadinessWatch> watch;
    // Runs while posts are batched (the wake is then not armed).
    QPointer<QTimer> batchTimer;
};

Slot g_slots[kWindowSlots];
QMutex g_registry;

Slot* slotFor(WindowId id)
{
    if (id == 0 || id > kWindowSlots)
        return nullptr;
    Slot* slot = &g_slots[id - 1];
    return slot->open.load(std::memory_order_acquire) ? slot : nullptr;
}

void wake(Slot& slot)
{
    const int fd = slot.eventFdPlusOne.load(std::memory_order_acquire) - 1;
    if (fd < 0)
        return;
    const std::uint64_t one = 1;
    while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void clearWake(int fd)
{
    std::uint64_t value = 0;
    while (::read(fd, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

std::shared_ptr<const Handlers> handlersOf(Slot& slot)
{
    QMutexLocker lock(&g_registry);
    return slot.handlers;
}

void woken(WindowId id);
void batchTimerRan(WindowId id);

// Lets the next post wake the owner. The fence orders the flag before the
// reads of the ring that follow, against a poster's push before its read
// of the flag, so that no post is left without a wake.
void armWake(Slot& slot)
{
    slot.armed.store(true);
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

} // namespace

WindowId registerWindow(MessageHandler handler)
{
    QMutexLocker lock(&g_registry);
    for (int i = 0; i < kWindowSlots; ++i) {
        Slot& slot = g_slots[i];
        if (slot.open.load(std::memory_order_acquire))
            continue;
        const auto id = WindowId(i + 1);
        slot.ring.reset();
        slot.paused.store(false);
        slot.batchMs.store(0);
        slot.handlers = std::make_shared<const Handlers>(Handlers{std::move(handler), {}});
        if (QAbstractEventDispatcher::instance()) {
            if (slot.eventFdPlusOne.load() == 0)
                slot.eventFdPlusOne.store(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC) + 1);
            const int fd = slot.eventFdPlusOne.load() - 1;
            if (fd >= 0) {
                clearWake(fd);
                slot.watch = std::make_unique<ReadinessWatch>(fd, [id, fd] {
                    clearWake(fd);
                    woken(id);
                });
                auto* timer = new QTimer;
                timer->setSingleShot(true);
                QObject::connect(timer, &QTimer::timeout, timer, [id] { batchTimerRan(id); });
                slot.batchTimer = timer;
            }
        }
        slot.armed.store(slot.watch && slot.watch->isActive());
        slot.open.store(true, std::memory_order_release);
        return id;
    }
    return 0;
}

void unregisterWindow(WindowId id)
{
    if (id == 0 || id > kWindowSlots)
        return;
    Slot& slot = g_slots[id - 1];
    QMutexLocker lock(&g_registry);
    slot.open.store(false, std::memory_order_release);
    slot.armed.store(false);
    slot.handlers.reset();
    if (slot.batchTimer) {
        // It may be the very timer whose signal runs us right now.
        slot.batchTimer->stop();
        slot.batchTimer->deleteLater();
    }
    slot.batchTimer = nullptr;
    // Safe inside its own callback too.
    slot.watch.reset();
}

bool postMessage(WindowId id, quint32 message, quintptr wParam, qintptr lParam)
{
    Slot* slot = slotFor(id);
    if (!slot || !slot->ring.push(Message{message, wParam, lParam}))
        return false;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (slot->armed.exchange(false))
        wake(*slot);
    return true;
}

namespace {

// Delivers what the queue holds, and what the room listener refills, on the
// owner thread. With arm, the wake is armed before each round: a post made
// while a handler runs, even one that sits in a modal dialog's loop, wakes
// the loop again. Without, the batch timer stands in for it.
int deliver(WindowId id, bool arm)
{
    Slot* slot = slotFor(id);
    if (!slot)
        return 0;
    // A copy, so that a handler may unregister its own window.
    const std::shared_ptr<const Handlers> handlers = handlersOf(*slot);
    if (!handlers)
        return 0;
    int delivered = 0;
    for (;;) {
        if (slot->paused.load())
            return delivered;
        if (arm)
            armWake(*slot);
        int round = 0;
        Message m;
        while (!slot->paused.load() && slot->ring.pop(&m)) {
            ++round;
            if (handlers->handler)
                handlers->handler(m);
            if (!slot->open.load())
                return delivered + round;
        }
        delivered += round;
        if (round > 0 && handlers->roomListener)
            handlers->roomListener();
        if (!slot->open.load() || !slot->ring.readable())
            return delivered;
    }
}

bool batching(const Slot& slot)
{
    return slot.batchTimer && slot.batchTimer->isActive();
}

// The wake came: with batching on, the first post after a quiet spell is
// delivered at once and the timer takes over; the wake stays disarmed, so
// the posts that follow cost no wake-up until the timer runs.
void woken(WindowId id)
{
    Slot* slot = slotFor(id);
    if (!slot)
        return;
    const int ms = slot->batchMs.load();
    if (ms <= 0 || !slot->batchTimer) {
        deliver(id, true);
        return;
    }
    // Started before delivering: a handler's nested loop runs timers too.
    slot->batchTimer->start(ms);
    deliver(id, false);
}

void batchTimerRan(WindowId id)
{
    Slot* slot = slotFor(id);
    if (!slot || !slot->batchTimer)
        return;
    const int ms = slot->batchMs.load();
    if (ms > 0) {
        slot->batchTimer->start(ms);
        if (deliver(id, false) > 0 || !slotFor(id))
            return;
    }
    // A quiet spell (or batching switched off): the next post wakes us.
    if (slot->batchTimer)
        slot->batchTimer->stop();
    armWake(*slot);
    // A post that came between the last delivery and the arming took no
    // wake; take the wake back and deliver it ourselves.
    if (slot->ring.readable() && slot->armed.exchange(false))
        woken(id);
}

} // namespace

ZEB_EVERY_SECOND int drainMessages(WindowId id)
{
    Slot* slot = slotFor(id);
    if (!slot)
        return 0;
    const bool arm = !batching(*slot);
    // Nothing waits and the wake is as it should be: an idle second takes
    // neither the registry's lock nor the handlers. A post racing with this
    // finds the wake armed, or the batch timer takes it.
    if (!slot->ring.readable() && (!arm || slot->armed.load()))
        return 0;
    return deliver(id, arm);
}

void setBatchInterval(WindowId id, int milliseconds)
{
    if (Slot* slot = slotFor(id))
        slot->batchMs.store(std::max(0, milliseconds));
}

int pendingMessages(WindowId id)
{
    Slot* slot = slotFor(id);
    return slot ? slot->ring.size() : 0;
}

void setRoomListener(WindowId id, std::function<void()> listener)
{
    Slot* slot = slotFor(id);
    if (!slot)
        return;
    QMutexLocker lock(&g_registry);
    if (!slot->handlers)
        return;
    slot->handlers = std::make_shared<const Handlers>(Handlers{slot->handlers->handler, std::move(listener)});
}

void setDeliveryPaused(WindowId id, bool paused)
{
    Slot* slot = slotFor(id);
    if (!slot)
        return;
    slot->paused.store(paused);
    // Resuming must not wait for the next post: whatever piled up is due now.
    if (!paused) {
        slot->armed.store(false);
        wake(*slot);
    }
}

} // namespace platform
