#include "inputhook/evdevinputsource.h"

#include <libevdev/libevdev.h>
#include <libudev.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tastfang {

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A keyboard has at least one real key below the button block; a pointer
// has a left button. Everything else (switches, sensors, joysticks) is left.
bool countsInput(libevdev* device)
{
    if (libevdev_has_event_code(device, EV_KEY, BTN_LEFT))
        return true;
    for (unsigned code = KEY_ESC; code < BTN_MISC; ++code) {
        if (libevdev_has_event_code(device, EV_KEY, code))
            return true;
    }
    return false;
}

std::string userName()
{
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return entry->pw_name;
    return "BENUTZERNAME";
}

std::string refusedNotice(const std::string& folder)
{
    return "Z.E.B. - Lockerhand kann Tastatur und Maus nicht mitzählen: Die Eingabegeräte unter " + folder +
           " dürfen von diesem Benutzer nicht gelesen werden.\n\n"
           "Abhilfe: Nehmen Sie den Benutzer in die Gruppe „input“ auf (als Verwalter: "
           "usermod -aG input " +
           userName() +
           ") und melden Sie sich neu an, oder kopieren Sie die mitgelieferte udev-Regel "
           "/usr/share/zeb-lockerhand/udev/70-zeb-lockerhand.rules nach /etc/udev/rules.d/ "
           "und starten Sie den Rechner neu.";
}

std::string missingNotice(const std::string& folder)
{
    return "Z.E.B. - Lockerhand kann Tastatur und Maus nicht mitzählen: Unter " + folder +
           " ist kein Eingabegerät zu lesen, denn den Ordner gibt es auf diesem Rechner nicht.\n\n"
           "Das Programm läuft weiter: Sobald dort eine Tastatur oder eine Maus erscheint, wird sie "
           "mitgezählt.";
}

// A node that appears may still be getting its owner and mode from udev.
constexpr std::chrono::milliseconds kRightsSettle{1000};

bool isEventNode(const std::string& name)
{
    return startsWith(name, "event");
}

} // namespace

struct EvdevInputSource::Udev {
    udev* context = nullptr;
    udev_monitor* monitor = nullptr;

    ~Udev()
    {
        if (monitor)
            udev_monitor_unref(monitor);
        if (context)
            udev_unref(context);
    }
};

EvdevInputSource::EvdevInputSource(std::string deviceFolder) : m_folder(std::move(deviceFolder))
{
    while (m_folder.size() > 1 && m_folder.back() == '/')
        m_folder.pop_back();
}

EvdevInputSource::~EvdevInputSource()
{
    stop();
    closeAll();
}

void EvdevInputSource::addStream(int fd, EvdevReader::ReadFunction readFunction)
{
    if (fd < 0)
        return;
    auto stream = std::make_unique<Stream>(Stream{fd, 0, EvdevReader(readFunction)});
    {
        std::lock_guard guard(m_lock);
        m_streams.push_back(std::move(stream));
    }
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    }
}

size_t EvdevInputSource::openStreams() const
{
    std::lock_guard guard(m_lock);
    return m_streams.size();
}

std::string EvdevInputSource::accessNotice() const
{
    std::lock_guard guard(m_lock);
    return m_notice;
}

void EvdevInputSource::noteRefused(const std::string& path)
{
    // With a udev database, a node that is no keyboard or pointer (a sensor,
    // a switch) is not missed; without one every refused node counts.
    struct stat info {};
    if (m_udev->context && ::stat(path.c_str(), &info) == 0) {
        if (udev_device* device = udev_device_new_from_devnum(m_udev->context, 'c', info.st_rdev)) {
            auto has = [device](const char* key) {
                const char* value = udev_device_get_property_value(device, key);
                return value && std::strcmp(value, "1") == 0;
            };
            const bool known = has("ID_INPUT");
            const bool wanted = has("ID_INPUT_KEY") || has("ID_INPUT_KEYBOARD") || has("ID_INPUT_MOUSE") ||
                                has("ID_INPUT_TOUCHPAD") || has("ID_INPUT_POINTINGSTICK");
            udev_device_unref(device);
            if (known && !wanted)
                return;
        }
    }
    setNotice(refusedNotice(m_folder));
}

void EvdevInputSource::setNotice(std::string notice)
{
    std::lock_guard guard(m_lock);
    // The refusal says what to do, so it replaces a missing folder's notice.
    if (m_notice == notice || m_notice == refusedNotice(m_folder))
        return;
    m_notice = std::move(notice);
    std::fprintf(stderr, "TASTFANG: %s\n", m_notice.c_str());
}

EvdevInputSource::Opened EvdevInputSource::openDevice(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? Opened::Refused : Opened::No;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
        ::close(fd);
        return Opened::No;
    }
    libevdev* device = nullptr;
    if (libevdev_new_from_fd(fd, &device) < 0) {
        ::close(fd);
        return Opened::No;
    }
    const bool wanted = countsInput(device);
    libevdev_free(device); // leaves the descriptor open
    std::lock_guard guard(m_lock);
    const bool known =
        std::any_of(m_streams.begin(), m_streams.end(), [&](const auto& s) { return s->device == info.st_rdev; });
    if (!wanted || known) {
        ::close(fd);
        return Opened::No;
    }
    m_streams.push_back(std::make_unique<Stream>(Stream{fd, info.st_rdev, EvdevReader()}));
    return Opened::Yes;
}

void EvdevInputSource::openFolder(bool justAppeared)
{
    DIR* folder = ::opendir(m_folder.c_str());
    if (!folder) {
        if (errno == EACCES)
            noteRefused(m_folder);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        if (isEventNode(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = m_folder + '/' + name;
        if (justAppeared)
            openAppeared(path);
        else if (openDevice(path) == Opened::Refused)
            noteRefused(path);
    }
}

void EvdevInputSource::openAppeared(const std::string& path)
{
    const Opened opened = openDevice(path);
    const auto waiting =
        std::find_if(m_refusals.begin(), m_refusals.end(), [&](const Refusal& r) { return r.path == path; });
    if (opened != Opened::Refused) {
        if (waiting != m_refusals.end())
            m_refusals.erase(waiting);
    } else if (waiting == m_refusals.end()) {
        m_refusals.push_back({path, Clock::now() + kRightsSettle});
    }
}

void EvdevInputSource::checkRefusalsDue()
{
    const Clock::time_point now = Clock::now();
    std::vector<std::string> due;
    std::erase_if(m_refusals, [&](const Refusal& r) {
        if (r.due > now)
            return false;
        due.push_back(r.path);
        return true;
    });
    for (const std::string& path : due) {
        if (openDevice(path) == Opened::Refused)
            noteRefused(path);
    }
}

int EvdevInputSource::msUntilRefusalDue() const
{
    if (m_refusals.empty())
        return -1;
    const auto first = std::min_element(m_refusals.begin(), m_refusals.end(),
                                        [](const Refusal& a, const Refusal& b) { return a.due < b.due; });
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(first->due - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, kRightsSettle.count()));
}

bool EvdevInputSource::start(platform::InputSink* sink)
{
    if (m_reader.joinable() || !sink)
        return false;
    m_sink = sink;
    m_stopping = false;
    m_refusals.clear();
    m_udev = std::make_unique<Udev>();
    m_udev->context = udev_new();
    if (m_udev->context) {
        // The monitor may be refused (no netlink in a sandbox), and without
        // a udev daemon it hears nothing: the folder watch covers both.
        m_udev->monitor = udev_monitor_new_from_netlink(m_udev->context, "udev");
        if (m_udev->monitor &&
            (udev_monitor_filter_add_match_subsystem_devtype(m_udev->monitor, "input", nullptr) < 0 ||
             udev_monitor_enable_receiving(m_udev->monitor) < 0)) {
            udev_monitor_unref(m_udev->monitor);
            m_udev->monitor = nullptr;
        }
    }
    // Watched before the folder is read, so a device that comes meanwhile
    // is not missed.
    m_watch = std::make_unique<EvdevFolderWatch>(m_folder);
    if (!m_watch->start())
        m_watch.reset();

    struct stat info {};
    if (::stat(m_folder.c_str(), &info) != 0 && errno == ENOENT && openStreams() == 0)
        setNotice(missingNotice(m_folder));
    else
        openFolder(false);

    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        closeAll();
        m_watch.reset();
        m_udev.reset();
        return false;
    }
    m_reader = std::thread([this] { run(); });
    return true;
}

void EvdevInputSource::stop()
{
    if (!m_reader.joinable())
        return;
    m_stopping = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    m_reader.join();
    ::close(m_wakeFd);
    m_wakeFd = -1;
    closeAll();
    m_watch.reset();
    m_udev.reset();
    m_sink = nullptr;
}

void EvdevInputSource::closeAll()
{
    std::lock_guard guard(m_lock);
    for (const auto& stream : m_streams)
        ::close(stream->fd);
    m_streams.clear();
}

void EvdevInputSource::run()
{
    const std::string nodePrefix = m_folder + "/event";
    std::vector<pollfd> polls;
    std::vector<Stream*> watched;
    while (!m_stopping) {
        polls.clear();
        watched.clear();
        polls.push_back({m_wakeFd, POLLIN, 0});
        const int monitorFd = m_udev->monitor ? udev_monitor_get_fd(m_udev->monitor) : -1;
        polls.push_back({monitorFd, POLLIN, 0}); // a negative fd is skipped by poll
        polls.push_back({m_watch ? m_watch->fd() : -1, POLLIN, 0});
        {
            std::lock_guard guard(m_lock);
            for (const auto& stream : m_streams) {
                polls.push_back({stream->fd, POLLIN, 0});
                watched.push_back(stream.get());
            }
        }
        if (::poll(polls.data(), polls.size(), msUntilRefusalDue()) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (polls[0].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(m_wakeFd, &count, sizeof count);
            if (m_stopping)
                return;
        }
        if (monitorFd >= 0 && (polls[1].revents & POLLIN)) {
            if (udev_device* device = udev_monitor_receive_device(m_udev->monitor)) {
                const char* action = udev_device_get_action(device);
                const char* node = udev_device_get_devnode(device);
                // udev announces a device once its rights are set.
                if (action && node && std::strcmp(action, "add") == 0 && startsWith(node, nodePrefix) &&
                    openDevice(node) == Opened::Refused)
                    noteRefused(node);
                udev_device_unref(device);
            }
        }
        if (m_watch && (polls[2].revents & POLLIN)) {
            for (const EvdevFolderWatch::Change& change : m_watch->read()) {
                if (change.kind == EvdevFolderWatch::Change::FolderAppeared)
                    openFolder(true);
                else if (isEventNode(change.name))
                    openAppeared(m_folder + '/' + change.name);
            }
        }
        checkRefusalsDue();
        std::vector<Stream*> finished;
        for (size_t i = 0; i < watched.size(); ++i) {
            const short events = polls[i + 3].revents;
            if (events == 0)
                continue;
            if (events & POLLNVAL) {
                finished.push_back(watched[i]);
                continue;
            }
            // Unplugging shows as POLLERR/POLLHUP; the read then says ENODEV.
            if (watched[i]->reader.readAvailable(watched[i]->fd, *m_sink) != EvdevReader::Status::Open)
                finished.push_back(watched[i]);
        }
        if (!finished.empty()) {
            std::lock_guard guard(m_lock);
            for (Stream* gone : finished) {
                ::close(gone->fd);
                std::erase_if(m_streams, [gone](const auto& s) { return s.get() == gone; });
            }
        }
    }
}

} // namespace tastfang
