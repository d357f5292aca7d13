// The evdev reader over recorded streams: which records count, fed through
// a pipe, a file and in odd-sized pieces, and a device that goes away.
#include "inputhook/evdevreader.h"

#include "inputhook/tests/countingsink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using tastfang::EvdevReader;

namespace {

input_event syn()
{
    return rec(EV_SYN, SYN_REPORT, 0);
}

std::vector<unsigned char> bytesOf(const std::vector<input_event>& records)
{
    std::vector<unsigned char> bytes(records.size() * sizeof(input_event));
    if (!records.empty())
        std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

struct Counts {
    int keys = 0, left = 0, right = 0, other = 0;
};

Counts countsOf(const CountingSink& sink)
{
    return {sink.keys.load(), sink.left.load(), sink.right.load(), sink.other.load()};
}

void expectCounts(const Counts& got, const Counts& want)
{
    EXPECT_EQ(got.keys, want.keys);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.other, want.other);
}

// The stream through a pipe: the writer closes after the last record, so the
// reader sees the end instead of waiting.
Counts throughPipe(const std::vector<unsigned char>& bytes, EvdevReader::Status& status)
{
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    EXPECT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    CountingSink sink;
    EvdevReader reader;
    status = reader.readAvailable(fds[0], sink);
    ::close(fds[0]);
    return countsOf(sink);
}

Counts throughFile(const std::vector<unsigned char>& bytes, EvdevReader::Status& status)
{
    char name[] = "/tmp/evdevreader-XXXXXX";
    const int fd = ::mkstemp(name);
    EXPECT_GE(fd, 0);
    ::unlink(name);
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::lseek(fd, 0, SEEK_SET);
    CountingSink sink;
    EvdevReader reader;
    status = reader.readAvailable(fd, sink);
    ::close(fd);
    return countsOf(sink);
}

// Pieces of 5 bytes: no record arrives whole in one read.
Counts inPieces(const std::vector<unsigned char>& bytes)
{
    CountingSink sink;
    EvdevReader reader;
    for (size_t at = 0; at < bytes.size(); at += 5)
        reader.feed(bytes.data() + at, std::min<size_t>(5, bytes.size() - at), sink);
    return countsOf(sink);
}

struct StreamRow {
    const char* name;
    std::vector<input_event> records;
    Counts want;
};

} // namespace

TEST(EvdevReader, RecordedStreamsCountPressesRepeatsAndLeftRightOnly)
{
    const std::vector<StreamRow> rows = {
        {"one key press and release",
         {rec(EV_MSC, MSC_SCAN, 30), rec(EV_KEY, KEY_A, 1), syn(), rec(EV_KEY, KEY_A, 0), syn()},
         {1, 0, 0, 0}},
        {"held key: press, two kernel repeats, release",
         {rec(EV_KEY, KEY_B, 1), syn(), rec(EV_KEY, KEY_B, 2), syn(), rec(EV_KEY, KEY_B, 2), syn(),
          rec(EV_KEY, KEY_B, 0), syn()},
         {3, 0, 0, 0}},
        {"releases alone count nothing", {rec(EV_KEY, KEY_A, 0), syn(), rec(EV_KEY, BTN_LEFT, 0), syn()}, {0, 0, 0, 0}},
        {"modifiers count like any key",
         {rec(EV_KEY, KEY_LEFTSHIFT, 1), rec(EV_KEY, KEY_LEFTCTRL, 1), rec(EV_KEY, KEY_RIGHTALT, 1),
          rec(EV_KEY, KEY_LEFTMETA, 1), syn()},
         {4, 0, 0, 0}},
        {"media and high key codes are keys",
         {rec(EV_KEY, KEY_VOLUMEUP, 1), rec(EV_KEY, KEY_OK, 1), rec(EV_KEY, KEY_MACRO1, 1), syn()},
         {3, 0, 0, 0}},
        {"left and right presses, releases ignored",
         {rec(EV_KEY, BTN_LEFT, 1), syn(), rec(EV_KEY, BTN_LEFT, 0), syn(), rec(EV_KEY, BTN_RIGHT, 1), syn(),
          rec(EV_KEY, BTN_RIGHT, 0), syn()},
         {0, 1, 1, 0}},
        {"double click is two presses",
         {rec(EV_KEY, BTN_LEFT, 1), syn(), rec(EV_KEY, BTN_LEFT, 0), syn(), rec(EV_KEY, BTN_LEFT, 1), syn(),
          rec(EV_KEY, BTN_LEFT, 0), syn()},
         {0, 2, 0, 0}},
        {"other buttons: middle, side, extra, touch, tool, stylus, gamepad, d-pad",
         {rec(EV_KEY, BTN_MIDDLE, 1), rec(EV_KEY, BTN_SIDE, 1), rec(EV_KEY, BTN_EXTRA, 1), rec(EV_KEY, BTN_TOUCH, 1),
          rec(EV_KEY, BTN_TOOL_FINGER, 1), rec(EV_KEY, BTN_STYLUS, 1), rec(EV_KEY, BTN_SOUTH, 1),
          rec(EV_KEY, BTN_DPAD_UP, 1), rec(EV_KEY, BTN_TRIGGER_HAPPY1, 1), rec(EV_KEY, BTN_0, 1), syn()},
         {0, 0, 0, 0}},
        {"axes, wheel, misc, LEDs, switches and SYN count nothing",
         {rec(EV_REL, REL_X, 5), rec(EV_REL, REL_Y, -3), rec(EV_REL, REL_WHEEL, 1), rec(EV_ABS, ABS_X, 100),
          rec(EV_MSC, MSC_SCAN, 4), rec(EV_LED, LED_CAPSL, 1), rec(EV_SW, SW_LID, 1), rec(EV_REP, REP_DELAY, 250),
          syn()},
         {0, 0, 0, 0}},
        {"a button value 2 is no press", {rec(EV_KEY, BTN_LEFT, 2), rec(EV_KEY, BTN_RIGHT, 2), syn()}, {0, 0, 0, 0}},
        {"reserved and out-of-range codes",
         {rec(EV_KEY, KEY_RESERVED, 1), rec(EV_KEY, KEY_MAX + 1, 1), syn()},
         {0, 0, 0, 0}},
        {"frame after SYN_DROPPED is dropped up to the next report",
         {rec(EV_KEY, KEY_A, 1), syn(), rec(EV_SYN, SYN_DROPPED, 0), rec(EV_KEY, KEY_C, 1), rec(EV_KEY, BTN_LEFT, 1),
          syn(), rec(EV_KEY, KEY_D, 1), syn()},
         {2, 0, 0, 0}},
        {"keys and clicks mixed",
         {rec(EV_KEY, KEY_H, 1), rec(EV_KEY, KEY_H, 0), syn(), rec(EV_REL, REL_X, 1), syn(), rec(EV_KEY, BTN_RIGHT, 1),
          syn(), rec(EV_KEY, KEY_ENTER, 1), syn(), rec(EV_KEY, KEY_ENTER, 2), syn()},
         {3, 0, 1, 0}},
        {"empty stream", {}, {0, 0, 0, 0}},
    };
    for (const StreamRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto bytes = bytesOf(row.records);
        EvdevReader::Status status = EvdevReader::Status::Failed;
        {
            SCOPED_TRACE("pipe");
            const Counts got = throughPipe(bytes, status);
            EXPECT_EQ(status, EvdevReader::Status::Ended);
            expectCounts(got, row.want);
        }
        {
            SCOPED_TRACE("file");
            const Counts got = throughFile(bytes, status);
            EXPECT_EQ(status, EvdevReader::Status::Ended);
            expectCounts(got, row.want);
        }
        {
            SCOPED_TRACE("5-byte pieces");
            const Counts got = inPieces(bytes);
            expectCounts(got, row.want);
        }
    }
}

TEST(EvdevReader, OpenPipeWithoutDataReturnsAtOnceAndKeepsAHalfRecord)
{
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    CountingSink sink;
    EvdevReader reader;
    EXPECT_EQ(reader.readAvailable(fds[0], sink), EvdevReader::Status::Open);

    // Half a key record now, the rest later: counted once, when whole.
    const auto bytes = bytesOf({rec(EV_KEY, KEY_A, 1)});
    const size_t half = bytes.size() / 2;
    ASSERT_EQ(::write(fds[1], bytes.data(), half), static_cast<ssize_t>(half));
    EXPECT_EQ(reader.readAvailable(fds[0], sink), EvdevReader::Status::Open);
    EXPECT_EQ(sink.keys, 0);
    ASSERT_EQ(::write(fds[1], bytes.data() + half, bytes.size() - half), static_cast<ssize_t>(bytes.size() - half));
    EXPECT_EQ(reader.readAvailable(fds[0], sink), EvdevReader::Status::Open);
    EXPECT_EQ(sink.keys, 1);
    ::close(fds[1]);
    EXPECT_EQ(reader.readAvailable(fds[0], sink), EvdevReader::Status::Ended);
    ::close(fds[0]);
}

namespace {

// A device that delivers its recorded bytes, in reads of at most 3 records,
// and then is unplugged: the kernel answers every further read with ENODEV.
std::vector<unsigned char> unplugBytes;
size_t unplugAt = 0;
int unplugReads = 0;

ssize_t unpluggedRead(int, void* buffer, size_t size)
{
    ++unplugReads;
    if (unplugAt >= unplugBytes.size()) {
        errno = ENODEV;
        return -1;
    }
    const size_t take = std::min({size, unplugBytes.size() - unplugAt, 3 * sizeof(input_event)});
    std::memcpy(buffer, unplugBytes.data() + unplugAt, take);
    unplugAt += take;
    return static_cast<ssize_t>(take);
}

ssize_t failingRead(int, void*, size_t)
{
    errno = EIO;
    return -1;
}

int interruptions = 0;
ssize_t interruptedRead(int, void*, size_t)
{
    if (interruptions-- > 0) {
        errno = EINTR;
        return -1;
    }
    errno = EAGAIN;
    return -1;
}

} // namespace

TEST(EvdevReader, DeviceUnpluggedMidStreamEndsTheStreamAfterWhatCameBefore)
{
    struct Row {
        const char* name;
        std::vector<input_event> before;
        size_t cutBytes; // bytes of a last, broken record
        int wantKeys;
    };
    const std::vector<Row> rows = {
        {"unplugged between frames",
         {rec(EV_KEY, KEY_A, 1), syn(), rec(EV_KEY, KEY_A, 2), syn(), rec(EV_KEY, KEY_A, 0)},
         0,
         2},
        {"unplugged inside a record", {rec(EV_KEY, KEY_A, 1), syn()}, sizeof(input_event) / 2, 1},
        {"unplugged before anything came", {}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        unplugBytes = bytesOf(row.before);
        const auto cut = bytesOf({rec(EV_KEY, KEY_Z, 1)});
        unplugBytes.insert(unplugBytes.end(), cut.begin(), cut.begin() + static_cast<long>(row.cutBytes));
        unplugAt = 0;
        unplugReads = 0;
        CountingSink sink;
        EvdevReader reader(unpluggedRead);
        EXPECT_EQ(reader.readAvailable(-1, sink), EvdevReader::Status::Gone);
        EXPECT_EQ(sink.keys, row.wantKeys);
        // It gave up at the first ENODEV instead of trying again.
        EXPECT_EQ(unplugReads,
                  static_cast<int>((unplugBytes.size() + 3 * sizeof(input_event) - 1) / (3 * sizeof(input_event))) + 1);
    }
}

TEST(EvdevReader, ReadErrorsOtherThanUnplugFailAndInterruptionsAreRetried)
{
    CountingSink sink;
    EXPECT_EQ(EvdevReader(failingRead).readAvailable(-1, sink), EvdevReader::Status::Failed);
    interruptions = 3;
    EXPECT_EQ(EvdevReader(interruptedRead).readAvailable(-1, sink), EvdevReader::Status::Open);
    EXPECT_EQ(interruptions, -1);
    // A descriptor that is no stream at all.
    EXPECT_EQ(EvdevReader().readAvailable(-1, sink), EvdevReader::Status::Failed);
}
