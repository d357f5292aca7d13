#include "inputhook/evdevreader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tastfang {

namespace {

// EV_KEY codes that are buttons rather than keys: mouse, joystick, gamepad,
// digitizer (touch, tool, stylus), wheel, d-pad and the "trigger happy" block.
bool isButtonCode(unsigned code)
{
    return (code >= BTN_MISC && code < KEY_OK) || (code >= BTN_DPAD_UP && code <= BTN_DPAD_RIGHT) ||
           (code >= BTN_TRIGGER_HAPPY && code <= BTN_TRIGGER_HAPPY40);
}

ssize_t systemRead(int fd, void* buffer, size_t size)
{
    return ::read(fd, buffer, size);
}

} // namespace

EvdevInput classifyEvdevRecord(const input_event& record)
{
    if (record.type != EV_KEY)
        return EvdevInput::None;
    if (record.code == BTN_LEFT)
        return record.value == 1 ? EvdevInput::LeftButton : EvdevInput::None;
    if (record.code == BTN_RIGHT)
        return record.value == 1 ? EvdevInput::RightButton : EvdevInput::None;
    if (record.code == KEY_RESERVED || isButtonCode(record.code) || record.code > KEY_MAX)
        return EvdevInput::None;
    // 1 is the press, 2 the kernel's auto-repeat; 0, the release, is no input.
    return record.value == 1 || record.value == 2 ? EvdevInput::Key : EvdevInput::None;
}

EvdevReader::EvdevReader(ReadFunction readFunction) : m_read(readFunction ? readFunction : systemRead) {}

void EvdevReader::handle(const input_event& record, platform::InputSink& sink)
{
    if (record.type == EV_SYN) {
        // The kernel's buffer overflowed: the rest of this frame is
        // unreliable, so nothing of it counts.
        if (record.code == SYN_DROPPED)
            m_dropping = true;
        else if (record.code == SYN_REPORT)
            m_dropping = false;
        return;
    }
    if (m_dropping)
        return;
    switch (classifyEvdevRecord(record)) {
    case EvdevInput::Key:
        sink.keyDown();
        break;
    case EvdevInput::LeftButton:
        sink.buttonDown(1);
        break;
    case EvdevInput::RightButton:
        sink.buttonDown(3);
        break;
    case EvdevInput::None:
        break;
    }
}

void EvdevReader::feed(const unsigned char* bytes, size_t size, platform::InputSink& sink)
{
    input_event record{};
    if (m_partialSize != 0) {
        const size_t take = std::min(size, sizeof(record) - m_partialSize);
        std::memcpy(m_partial + m_partialSize, bytes, take);
        m_partialSize += take;
        bytes += take;
        size -= take;
        if (m_partialSize < sizeof(record))
            return;
        std::memcpy(&record, m_partial, sizeof(record));
        m_partialSize = 0;
        handle(record, sink);
    }
    while (size >= sizeof(record)) {
        std::memcpy(&record, bytes, sizeof(record));
        handle(record, sink);
        bytes += sizeof(record);
        size -= sizeof(record);
    }
    std::memcpy(m_partial, bytes, size);
    m_partialSize = size;
}

EvdevReader::Status EvdevReader::readAvailable(int fd, platform::InputSink& sink)
{
    // 64 records per read, as many as a busy frame holds; more come next round.
    std::array<unsigned char, 64 * sizeof(input_event)> buffer;
    for (;;) {
        const ssize_t got = m_read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            feed(buffer.data(), static_cast<size_t>(got), sink);
            continue;
        }
        if (got == 0)
            return Status::Ended;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return Status::Open;
        return errno == ENODEV ? Status::Gone : Status::Failed;
    }
}

} // namespace tastfang
