#pragma once
// Follows the device folder of the evdev source through inotify, also
// while it does not exist yet: then the nearest folder above it that does
// is watched, step by step down, until the device folder itself appears.
// It tells what came; opening the devices is the source's business. A
// folder that goes away is followed the same way until it is back.

#include <string>
#include <vector>

namespace tastfang {

class EvdevFolderWatch {
public:
    explicit EvdevFolderWatch(std::string folder);
    ~EvdevFolderWatch();
    EvdevFolderWatch(const EvdevFolderWatch&) = delete;
    EvdevFolderWatch& operator=(const EvdevFolderWatch&) = delete;

    // False where inotify is refused (then only udev tells of new devices).
    bool start();
    // To poll for reading; -1 before start().
    int fd() const { return m_fd; }
    // Whether the device folder itself is watched (it exists).
    bool watchingFolder() const { return m_folderWatch >= 0; }

    struct Change {
        enum Kind {
            FolderAppeared, // the folder is there now, or events were lost: look at all of it
            EntryAdded,     // created or moved in
            EntryChanged,   // owner, mode or access list changed
        };
        Kind kind;
        std::string name; // the entry's name, for EntryAdded and EntryChanged
    };
    // What happened since the last call; call when fd() is readable.
    std::vector<Change> read();

private:
    // Watches the folder, or else the nearest existing folder above it;
    // true when the folder itself is watched now and was not before.
    bool watch();

    std::string m_folder;
    int m_fd = -1;
    int m_folderWatch = -1;
    int m_aboveWatch = -1;
};

} // namespace tastfang
