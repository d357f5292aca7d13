#include "inputhook/evdevfolderwatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace tastfang {

namespace {

constexpr uint32_t kFolderEvents = IN_CREATE | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint32_t kAboveEvents = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::string parentOf(const std::string& folder)
{
    const size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : folder.substr(0, slash);
}

} // namespace

EvdevFolderWatch::EvdevFolderWatch(std::string folder) : m_folder(std::move(folder)) {}

EvdevFolderWatch::~EvdevFolderWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool EvdevFolderWatch::start()
{
    if (m_fd >= 0)
        return true;
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    watch();
    return true;
}

bool EvdevFolderWatch::watch()
{
    if (m_folderWatch >= 0)
        return false;
    // Each round either watches the folder or a folder above it; a folder
    // made between the two attempts is caught by the next round.
    for (int round = 0; round < 8; ++round) {
        const int folderWatch = ::inotify_add_watch(m_fd, m_folder.c_str(), kFolderEvents);
        if (folderWatch >= 0) {
            m_folderWatch = folderWatch;
            if (m_aboveWatch >= 0 && m_aboveWatch != m_folderWatch)
                ::inotify_rm_watch(m_fd, m_aboveWatch);
            m_aboveWatch = -1;
            return true;
        }
        std::string above = parentOf(m_folder);
        int aboveWatch = -1;
        while ((aboveWatch = ::inotify_add_watch(m_fd, above.c_str(), kAboveEvents)) < 0 && above != "/" &&
               above != ".")
            above = parentOf(above);
        if (aboveWatch != m_aboveWatch && m_aboveWatch >= 0)
            ::inotify_rm_watch(m_fd, m_aboveWatch);
        m_aboveWatch = aboveWatch;
        if (::access(m_folder.c_str(), F_OK) != 0)
            return false;
    }
    return false;
}

std::vector<EvdevFolderWatch::Change> EvdevFolderWatch::read()
{
    std::vector<Change> changes;
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    bool rewatch = false;
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const std::string name = event->len ? std::string(event->name) : std::string();
            if (event->mask & IN_Q_OVERFLOW) {
                changes.push_back({Change::FolderAppeared, {}});
                rewatch = true;
                continue;
            }
            if (event->wd == m_folderWatch) {
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                    if (!(event->mask & IN_IGNORED))
                        ::inotify_rm_watch(m_fd, m_folderWatch);
                    m_folderWatch = -1;
                    rewatch = true;
                } else if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                    changes.push_back({Change::EntryAdded, name});
                } else if (event->mask & IN_ATTRIB) {
                    changes.push_back({Change::EntryChanged, name});
                }
            } else if (event->wd == m_aboveWatch) {
                // A folder on the way down came, or the watched one went.
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                    m_aboveWatch = -1;
                rewatch = true;
            }
        }
    }
    if (rewatch && watch())
        changes.push_back({Change::FolderAppeared, {}});
    return changes;
}

} // namespace tastfang
