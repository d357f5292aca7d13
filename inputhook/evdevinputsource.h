#pragma once
// Reads key-downs, auto-repeats and left/right presses from every keyboard
// and pointer under /dev/input on a thread of its own, for sessions where
// the X server does not see the input (Wayland, a console). Devices plugged
// in later come in through udev and through a watch on the folder, which
// also waits for a folder that is not there yet. It needs read access to
// the device nodes and never grabs them, so every other program still gets
// its input.

#include "inputhook/evdevfolderwatch.h"
#include "inputhook/evdevmodule.h"
#include "inputhook/evdevreader.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tastfang {

class EvdevInputSource final : public EvdevSourceInterface {
public:
    explicit EvdevInputSource(std::string deviceFolder = "/dev/input");
    ~EvdevInputSource() override;
    EvdevInputSource(const EvdevInputSource&) = delete;
    EvdevInputSource& operator=(const EvdevInputSource&) = delete;

    // Opens every keyboard and pointer found now and watches for new ones;
    // a missing device folder is waited for (and told of, see
    // accessNotice()). False only when the reader cannot start at all.
    bool start(platform::InputSink* sink) override;
    // Stops the reader, waits for it and closes every stream; no sink call
    // happens afterwards.
    void stop() override;

    // Adds an already open stream (non-blocking) that is read like a device
    // until it ends or fails; takes the descriptor over. Tests feed pipes
    // here; readFunction stands in for ::read.
    void addStream(int fd, EvdevReader::ReadFunction readFunction = nullptr);

    // Streams being read at this moment.
    size_t openStreams() const;

    // The German text that tells the user there is no input device to read
    // in the folder, or that its devices may not be read and what to do
    // about it (the later replaces the former); empty while every input
    // device was readable. Each text is also written to stderr once.
    std::string accessNotice() const override;

    // The folder the devices are read from.
    const std::string& folder() const override { return m_folder; }

private:
    struct Stream {
        int fd = -1;
        unsigned long long device = 0; // st_rdev, 0 for a test stream
        EvdevReader reader;
    };

    using Clock = std::chrono::steady_clock;
    enum class Opened { Yes, No, Refused };

    void run();
    // Opens every event node of the folder. At the start a refusal is told
    // at once; in a folder that has just appeared, only if it lasts.
    void openFolder(bool justAppeared);
    Opened openDevice(const std::string& path);
    // A node that appeared on its own: udev may still be setting its owner
    // and mode, so a refusal is told only if it lasts.
    void openAppeared(const std::string& path);
    void checkRefusalsDue();
    int msUntilRefusalDue() const;
    void noteRefused(const std::string& path);
    void setNotice(std::string notice);
    void closeAll();

    std::string m_folder;
    platform::InputSink* m_sink = nullptr;
    std::thread m_reader;
    int m_wakeFd = -1;
    struct Udev;
    std::unique_ptr<Udev> m_udev;
    std::unique_ptr<EvdevFolderWatch> m_watch;
    struct Refusal {
        std::string path;
        Clock::time_point due;
    };
    std::vector<Refusal> m_refusals; // reader thread only

    mutable std::mutex m_lock; // m_streams and m_notice
    std::vector<std::unique_ptr<Stream>> m_streams;
    std::string m_notice;
    std::atomic<bool> m_stopping{false};
};

} // namespace tastfang
