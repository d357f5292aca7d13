#pragma once
// Reads key-downs, auto-repeats and left/right presses from every keyboard
// and pointer under /dev/input on a thread of its own, for sessions where
// the X server does not see the input (Wayland, a console). Devices plugged
// in later come in through udev. It needs read access to the device nodes
// and never grabs them, so every other program still gets its input.

#include "inputhook/evdevreader.h"
#include "platform/inputsource.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tastfang {

class EvdevInputSource final : public platform::InputSource {
public:
    explicit EvdevInputSource(std::string deviceFolder = "/dev/input");
    ~EvdevInputSource() override;
    EvdevInputSource(const EvdevInputSource&) = delete;
    EvdevInputSource& operator=(const EvdevInputSource&) = delete;

    // Opens every keyboard and pointer found now and watches for new ones.
    // False only when the device folder does not exist (and no stream was
    // added): there is no evdev input on this machine at all.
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

    // The German text that tells the user input devices could not be read
    // and what to do about it; empty while every input device was readable.
    std::string accessNotice() const;

private:
    struct Stream {
        int fd = -1;
        unsigned long long device = 0; // st_rdev, 0 for a test stream
        EvdevReader reader;
    };

    void run();
    void openDevice(const std::string& path);
    void noteRefused(const std::string& path);
    void closeAll();

    std::string m_folder;
    platform::InputSink* m_sink = nullptr;
    std::thread m_reader;
    int m_wakeFd = -1;
    struct Udev;
    std::unique_ptr<Udev> m_udev;

    mutable std::mutex m_lock; // m_streams and m_notice
    std::vector<std::unique_ptr<Stream>> m_streams;
    std::string m_notice;
    std::atomic<bool> m_stopping{false};
};

// The text accessNotice() returns; also written to stderr once.
std::string evdevAccessNotice();

} // namespace tastfang
