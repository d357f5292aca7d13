#include "platform/readinesswatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include <sys/epoll.h>
#include <unistd.h>

namespace platform {

namespace {
class Multiplexer;
}

struct ReadinessWatch::Entry {
    Multiplexer* multiplexer = nullptr; // none: inert
    int fd = -1;
    std::uint64_t id = 0;
    bool enabled = false;
    std::function<void()> onReady;
};

namespace {

using Entry = ReadinessWatch::Entry;

// The epoll descriptor of one thread with the one notifier that puts it in
// the event loop's poll. It lives while a watch of the thread does, and lets
// go of the notifier before the thread's event dispatcher goes (the
// application's end on the main thread, the end of a QThread elsewhere),
// whatever still watches then.
class Multiplexer {
public:
    // The calling thread's, made where it has none yet; none where the
    // thread runs no event loop.
    static Multiplexer* forThisThread();
    static Multiplexer* ofThisThread() { return t_current; }

    void add(const std::shared_ptr<Entry>& entry);
    void remove(Entry& entry);
    void setEnabled(Entry& entry, bool enabled);
    bool attached() const { return m_notifier != nullptr; }
    int descriptor() const { return m_epoll; }

private:
    explicit Multiplexer(int epoll);
    ~Multiplexer();
    Multiplexer(const Multiplexer&) = delete;
    Multiplexer& operator=(const Multiplexer&) = delete;

    void dispatch();
    void detach(bool insideActivation);
    void deleteIfUnused();
    static void detachOnApplicationEnd();

    static thread_local Multiplexer* t_current;

    int m_epoll;
    QSocketNotifier* m_notifier = nullptr;
    QMetaObject::Connection m_threadEnd;
    bool m_postRoutine = false;
    std::vector<std::shared_ptr<Entry>> m_entries;
    std::uint64_t m_nextId = 1;
    int m_dispatching = 0; // nested turns of the loop inside callbacks count
};

thread_local Multiplexer* Multiplexer::t_current = nullptr;

// More ready descriptors than this wait for the loop's next turn, which
// follows at once: the epoll descriptor stays readable.
constexpr int kEventsPerTurn = 16;

Multiplexer* Multiplexer::forThisThread()
{
    if (t_current && t_current->attached())
        return t_current;
    if (!QAbstractEventDispatcher::instance())
        return nullptr;
    const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (epoll < 0)
        return nullptr;
    // One detached at an application's end lives on for its watches.
    t_current = new Multiplexer(epoll);
    return t_current;
}

Multiplexer::Multiplexer(int epoll) : m_epoll(epoll), m_notifier(new QSocketNotifier(epoll, QSocketNotifier::Read))
{
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { dispatch(); });
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && application->thread() == QThread::currentThread()) {
        qAddPostRoutine(detachOnApplicationEnd);
        m_postRoutine = true;
    } else {
        // Emitted on the ending thread before its dispatcher is deleted.
        m_threadEnd = QObject::connect(
            QThread::currentThread(), &QThread::finished, QThread::currentThread(), [this] { detach(false); },
            Qt::DirectConnection);
    }
}

Multiplexer::~Multiplexer()
{
    detach(false);
    ::close(m_epoll);
    if (t_current == this)
        t_current = nullptr;
}

void Multiplexer::detachOnApplicationEnd()
{
    if (t_current) {
        // The list of post routines is emptied as it runs.
        t_current->m_postRoutine = false;
        t_current->detach(false);
    }
}

void Multiplexer::detach(bool insideActivation)
{
    if (m_postRoutine) {
        qRemovePostRoutine(detachOnApplicationEnd);
        m_postRoutine = false;
    }
    QObject::disconnect(m_threadEnd);
    if (!m_notifier)
        return;
    m_notifier->setEnabled(false);
    // Inside its own activation the notifier must outlive the signal.
    if (insideActivation || m_dispatching > 0)
        m_notifier->deleteLater();
    else
        delete m_notifier;
    m_notifier = nullptr;
}

void Multiplexer::add(const std::shared_ptr<Entry>& entry)
{
    entry->multiplexer = this;
    entry->id = m_nextId++;
    m_entries.push_back(entry);
    setEnabled(*entry, true);
}

void Multiplexer::remove(Entry& entry)
{
    setEnabled(entry, false);
    entry.multiplexer = nullptr;
    // The callback stays with the entry: it may be the one running now.
    std::erase_if(m_entries, [&entry](const std::shared_ptr<Entry>& e) { return e.get() == &entry; });
    deleteIfUnused();
}

void Multiplexer::setEnabled(Entry& entry, bool enabled)
{
    if (entry.enabled == enabled)
        return;
    // Off is taken out of the set, not just asked for no events: epoll
    // reports a hang-up whatever it is asked, and a disabled watch on a
    // stream whose peer is gone would make the loop spin.
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = entry.id;
    if (enabled) {
        entry.enabled = ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, entry.fd, &event) == 0;
    } else {
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, entry.fd, &event);
        entry.enabled = false;
    }
}

void Multiplexer::dispatch()
{
    epoll_event events[kEventsPerTurn];
    int ready = 0;
    while ((ready = ::epoll_wait(m_epoll, events, kEventsPerTurn, 0)) < 0 && errno == EINTR) {
    }
    if (ready <= 0)
        return;
    ++m_dispatching;
    for (int i = 0; i < ready; ++i) {
        // Looked up afresh: an earlier callback of this turn may have
        // removed or disabled it, or put a new watch on its descriptor.
        const std::uint64_t id = events[i].data.u64;
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
        if (found == m_entries.end())
            continue;
        // Held, so that a callback that destroys its watch runs to its end.
        const std::shared_ptr<Entry> entry = *found;
        if (entry->enabled && entry->onReady)
            entry->onReady();
    }
    --m_dispatching;
    if (m_dispatching == 0 && m_entries.empty()) {
        // The last watch went in a callback: still inside the activation.
        detach(true);
        delete this;
    }
}

void Multiplexer::deleteIfUnused()
{
    if (m_entries.empty() && m_dispatching == 0)
        delete this;
}

} // namespace

ReadinessWatch::ReadinessWatch(int fd, std::function<void()> onReady) : m_entry(std::make_shared<Entry>())
{
    m_entry->fd = fd;
    m_entry->onReady = std::move(onReady);
    if (Multiplexer* multiplexer = Multiplexer::forThisThread())
        multiplexer->add(m_entry);
}

ReadinessWatch::~ReadinessWatch()
{
    if (m_entry->multiplexer)
        m_entry->multiplexer->remove(*m_entry);
}

void ReadinessWatch::setEnabled(bool enabled)
{
    if (m_entry->multiplexer)
        m_entry->multiplexer->setEnabled(*m_entry, enabled);
}

bool ReadinessWatch::isEnabled() const
{
    return m_entry->enabled;
}

bool ReadinessWatch::isActive() const
{
    return m_entry->multiplexer && m_entry->multiplexer->attached();
}

int ReadinessWatch::threadDescriptor()
{
    const Multiplexer* multiplexer = Multiplexer::ofThisThread();
    return multiplexer ? multiplexer->descriptor() : -1;
}

} // namespace platform
