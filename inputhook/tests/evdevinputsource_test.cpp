// The evdev source: the device folder at start, the access notice, streams
// read on its thread until they end or their device is unplugged, and, where
// the machine has /dev/uinput, a real virtual device.
#include "inputhook/evdevinputsource.h"

#include "inputhook/tests/countingsink.h"
#include "platform/tests/testsupport.h"

#include <gtest/gtest.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using tastfang::EvdevInputSource;

namespace {

// A record is far below the size up to which pipe writes are atomic, so the reader never sees part
// of one. A failed ASSERT leaves only this helper; the calling test runs on.
void writeRecords(int fd, std::initializer_list<input_event> records)
{
    for (const input_event& r : records)
        ASSERT_EQ(::write(fd, &r, sizeof r), static_cast<ssize_t>(sizeof r));
}

// Only the write end is closed here. The read end goes to the source through addStream, so the
// destructor leaves it alone.
struct Pipe {
    // Non-blocking, as an empty pipe must answer a read with EAGAIN instead of holding up the
    // thread that also reads the other streams.
    Pipe() { EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0); }
    ~Pipe() { closeWriter(); }
    void closeWriter()
    {
        if (fds[1] >= 0)
            ::close(fds[1]);
        // Tests close the writer midway and the destructor calls this again; without the -1 the
        // second close could hit a descriptor opened meanwhile under the same number.
        fds[1] = -1;
    }
    int reader() const { return fds[0]; } // handed to the source
    int writer() const { return fds[1]; }
    int fds[2] = {-1, -1};
};

// A pipe standing in for a device: its end reads as the kernel's ENODEV.
ssize_t readUntilUnplugged(int fd, void* buffer, size_t size)
{
    // A pipe returns 0 once its writer is closed and its remaining bytes are read. Only that case
    // is turned into -1 with ENODEV; data and real errors pass through with errno as read() left
    // it.
    const ssize_t got = ::read(fd, buffer, size);
    if (got == 0)
        errno = ENODEV;
    return got == 0 ? -1 : got;
}

} // namespace

namespace {

void makeFile(const std::string& path, mode_t mode)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The mode given to open() is cut by the umask, chmod's is not, so the file ends up with
    // exactly the bits asked for.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

bool says(const std::string& notice, const std::string& what)
{
    return notice.find(what) != std::string::npos;
}

} // namespace

// No device folder: the source runs on, says so naming the folder, and
// watches for it; what appears there later is opened. No device can be
// made here, so a node the user may not read shows that it was: its
// refusal is told once it lasts.
TEST(EvdevInputSource, MissingDeviceFolderIsToldAndWhatAppearsLaterIsOpened)
{
    const struct {
        const char* name;
        const char* folder;  // below the test folder
        const char* created; // made after the start, before the folder itself
        bool comesAndGoes;   // removed and made again before the node comes
    } rows[] = {
        {"the folder itself is missing", "input", nullptr, false},
        {"a folder above it is missing too", "dev/input", "dev", false},
        {"the folder comes and goes before the node", "input", nullptr, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // QTemporaryDir makes its folder for the owner alone; the unprivileged user must be able
        // to search it to reach what is created below.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const std::string base = dir.path().toStdString();
        const std::string folder = base + '/' + row.folder;
        EvdevInputSource source(folder);
        // Destroyed before source, which is declared earlier, so the stop() at the end of the body
        // has to come while the sink still exists.
        CountingSink sink;
        {
            // Root reads everything: the refusal needs an ordinary user, and
            // the reader thread started here stays one.
            testsupport::AsUnprivilegedUser asNobody;
            ASSERT_TRUE(source.start(&sink));
        }
        // Kept as one copy, taken before anything is created, because the reader thread may
        // replace the text once the folder appears.
        const std::string missing = source.accessNotice();
        EXPECT_TRUE(says(missing, "kein Eingabegerät")) << missing;
        EXPECT_TRUE(says(missing, folder)) << missing;
        if (row.created) {
            // mkdir makes one level per call: "dev" has to exist before "dev/input" can follow.
            ASSERT_EQ(::mkdir((base + '/' + row.created).c_str(), 0755), 0);
        }
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        // The second folder has the same path but is a new directory. A watch still held on the
        // removed one would never report event5.
        if (row.comesAndGoes) {
            ASSERT_EQ(::rmdir(folder.c_str()), 0);
            ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        }
        makeFile(folder + "/event5", 0000);
        // The notice changes on the reader thread, so it is polled, with a limit of its own
        // because the refusal is told only after it has lasted.
        EXPECT_TRUE(waitUntil([&] { return says(source.accessNotice(), "Gruppe „input“"); }, 10000))
            << source.accessNotice();
        // The missing-folder notice names the folder too; the words around it show that this is
        // the refusal.
        EXPECT_TRUE(says(source.accessNotice(), "unter " + folder + " dürfen")) << source.accessNotice();
        source.stop();
    }
}

TEST(EvdevInputSource, FolderEntriesThatAreNoDevicesAreLeftAndNoticeOnlyForRefusedOnes)
{
    struct Row {
        const char* name;
        // "mouse0" with mode 0000 checks the name filter: an unreadable entry not called event*
        // must not raise the notice.
        std::vector<std::pair<const char*, mode_t>> files; // event* entries
        bool wantNotice;
    };
    const std::vector<Row> rows = {
        {"empty folder (devices may come later)", {}, false},
        {"readable entries that are no devices", {{"event0", 0644}, {"event1", 0644}, {"mouse0", 0000}}, false},
        {"an unreadable event node", {{"event0", 0644}, {"event3", 0000}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const auto& [name, mode] : row.files) {
            const std::string path = (dir.path() + QLatin1Char('/') + QLatin1String(name)).toStdString();
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            ::close(fd);
            ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        }
        ::chmod(dir.path().toLocal8Bit().constData(), 0755);
        EvdevInputSource source(dir.path().toStdString());
        CountingSink sink;
        {
            // Root reads everything: the refusal needs an ordinary user.
            testsupport::AsUnprivilegedUser asNobody;
            ASSERT_TRUE(source.start(&sink));
        }
        // Readable plain files can be opened but are no input devices, so no row may end up with a
        // stream.
        EXPECT_EQ(source.openStreams(), 0u);
        // Read without waiting: for nodes already there, the notice has to be ready when start()
        // returns.
        const std::string notice = source.accessNotice();
        EXPECT_EQ(!notice.empty(), row.wantNotice);
        if (row.wantNotice) {
            EXPECT_NE(notice.find("Gruppe „input“"), std::string::npos) << notice;
            EXPECT_NE(notice.find("unter " + dir.path().toStdString() + " dürfen"), std::string::npos) << notice;
            EXPECT_NE(notice.find("70-zeb-lockerhand.rules"), std::string::npos) << notice;
        }
        source.stop();
    }
}

TEST(EvdevInputSource, DeviceFolderTheUserMayNotListGivesTheNotice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0700), 0);
    // Without root the test owns the folder and mode 0700 still lets it list the contents, so no
    // refusal could arise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a folder of another user; as root it is made for nobody";
    EvdevInputSource source(dir.path().toStdString());
    CountingSink sink;
    {
        testsupport::AsUnprivilegedUser asNobody;
        ASSERT_TRUE(source.start(&sink));
    }
    EXPECT_NE(source.accessNotice().find("Gruppe „input“"), std::string::npos);
    source.stop();
}

TEST(EvdevInputSource, StreamsAreReadOnItsThreadAndAnUnpluggedOneLeavesTheOthers)
{
    QTemporaryDir dir;
    EvdevInputSource source(dir.path().toStdString());
    CountingSink sink;
    Pipe keyboard, mouse, unplugged;
    source.addStream(keyboard.reader()); // before the start
    ASSERT_TRUE(source.start(&sink));
    source.addStream(mouse.reader()); // and while running
    source.addStream(unplugged.reader(), readUntilUnplugged);
    // Needs no wait: addStream counts a stream at once, even while the thread is running.
    EXPECT_EQ(source.openStreams(), 3u);

    // Value 1 is a press, 2 a repeat, 0 a release: press and repeat make 2 keys, the release none.
    writeRecords(keyboard.writer(), {rec(EV_KEY, KEY_A, 1), rec(EV_SYN, SYN_REPORT, 0), rec(EV_KEY, KEY_A, 2),
                                     rec(EV_SYN, SYN_REPORT, 0), rec(EV_KEY, KEY_A, 0), rec(EV_SYN, SYN_REPORT, 0)});
    writeRecords(mouse.writer(), {rec(EV_REL, REL_X, 3), rec(EV_KEY, BTN_LEFT, 1), rec(EV_SYN, SYN_REPORT, 0),
                                  rec(EV_KEY, BTN_LEFT, 0), rec(EV_KEY, BTN_RIGHT, 1), rec(EV_SYN, SYN_REPORT, 0)});
    EXPECT_TRUE(waitUntil([&] { return sink.keys == 2 && sink.left == 1 && sink.right == 1; }));

    // Half a record, then the device is gone: the stream is dropped, the
    // broken record not counted, the others read on.
    const input_event half = rec(EV_KEY, KEY_B, 1);
    writeRecords(unplugged.writer(), {rec(EV_KEY, KEY_C, 1), rec(EV_SYN, SYN_REPORT, 0)});
    ASSERT_EQ(::write(unplugged.writer(), &half, sizeof half / 2), static_cast<ssize_t>(sizeof half / 2));
    // The pipe still delivers what was written before it reports its end, so the whole KEY_C press
    // is read first and the half record after it.
    unplugged.closeWriter();
    EXPECT_TRUE(waitUntil([&] { return source.openStreams() == 2u; }));
    // No wait here: the stream is dropped only after its records were read, so the count is final
    // at 2 + 1 = 3.
    EXPECT_EQ(sink.keys, 3);

    writeRecords(keyboard.writer(), {rec(EV_KEY, KEY_D, 1), rec(EV_SYN, SYN_REPORT, 0)});
    EXPECT_TRUE(waitUntil([&] { return sink.keys == 4; }));

    // A pipe whose writer went away ends like any stream.
    mouse.closeWriter();
    // This stream was added without readUntilUnplugged, so its end shows as a read of 0 bytes, not
    // as ENODEV; both must remove it.
    EXPECT_TRUE(waitUntil([&] { return source.openStreams() == 1u; }));

    source.stop();
    // The keyboard's writer is still open; stop() drops the stream all the same.
    EXPECT_EQ(source.openStreams(), 0u);
    EXPECT_EQ(sink.other, 0);
    EXPECT_EQ(source.accessNotice(), "");
}

TEST(EvdevInputSource, StopReturnsWhileAStreamStaysSilentAndAStartAfterwardsWorks)
{
    QTemporaryDir dir;
    EvdevInputSource source(dir.path().toStdString());
    CountingSink sink;
    Pipe silent;
    source.addStream(silent.reader());
    ASSERT_TRUE(source.start(&sink));
    EXPECT_FALSE(source.start(&sink)); // already running
    // Nothing was ever written to the pipe, so no input wakes the reader thread: stop() has to end
    // its wait by itself.
    source.stop();
    EXPECT_EQ(source.openStreams(), 0u);

    // stop() dropped the first stream, so the second run needs a pipe of its own.
    Pipe again;
    ASSERT_TRUE(source.start(&sink));
    source.addStream(again.reader());
    writeRecords(again.writer(), {rec(EV_KEY, KEY_Q, 1), rec(EV_SYN, SYN_REPORT, 0)});
    EXPECT_TRUE(waitUntil([&] { return sink.keys == 1; }));
    source.stop();
}

namespace {

// A virtual keyboard with a left and right button, made through /dev/uinput.
struct VirtualDevice {
    VirtualDevice()
    {
        libevdev* device = libevdev_new();
        libevdev_set_name(device, "zeb-lockerhand test device");
        libevdev_enable_event_type(device, EV_KEY);
        // The kernel discards events whose code the device did not declare, so every code
        // typeAndClick sends must be enabled here or below.
        for (unsigned code : {KEY_A, KEY_B, BTN_LEFT, BTN_RIGHT, BTN_MIDDLE})
            libevdev_enable_event_code(device, EV_KEY, code, nullptr);
        libevdev_enable_event_type(device, EV_REL);
        libevdev_enable_event_code(device, EV_REL, REL_X, nullptr);
        libevdev_enable_event_code(device, EV_REL, REL_Y, nullptr);
        // The managed mode lets libevdev open and close /dev/uinput itself. The result is 0 or a
        // negative errno, kept for the test to check since a constructor returns nothing.
        error = libevdev_uinput_create_from_device(device, LIBEVDEV_UINPUT_OPEN_MANAGED, &uinput);
        libevdev_free(device);
    }
    ~VirtualDevice()
    {
        // Still null if creation failed. Destroying it removes the device from the system, which
        // the source sees as unplugging.
        if (uinput)
            libevdev_uinput_destroy(uinput);
    }
    void send(unsigned short type, unsigned short code, int value)
    {
        libevdev_uinput_write_event(uinput, type, code, value);
    }
    libevdev_uinput* uinput = nullptr;
    int error = 0;
};

bool nodeExists(const char* node)
{
    return node && ::access(node, F_OK) == 0;
}

// Adds 2 keys (press and repeat), 1 left and 1 right press; the releases, the movement and the
// middle button add to none of these.
void typeAndClick(VirtualDevice& device)
{
    device.send(EV_KEY, KEY_A, 1);
    device.send(EV_SYN, SYN_REPORT, 0);
    device.send(EV_KEY, KEY_A, 2);
    device.send(EV_SYN, SYN_REPORT, 0);
    device.send(EV_KEY, KEY_A, 0);
    device.send(EV_REL, REL_X, 4);
    device.send(EV_KEY, BTN_LEFT, 1);
    device.send(EV_SYN, SYN_REPORT, 0);
    device.send(EV_KEY, BTN_LEFT, 0);
    device.send(EV_KEY, BTN_MIDDLE, 1);
    device.send(EV_KEY, BTN_RIGHT, 1);
    device.send(EV_SYN, SYN_REPORT, 0);
}

} // namespace

TEST(EvdevUinput, VirtualDeviceThereAtStartIsCountedAndItsRemovalLeavesNoStream)
{
    if (::access("/dev/uinput", F_OK) != 0)
        GTEST_SKIP() << "/dev/uinput is missing on this machine: no virtual input device can be made";
    // On the heap so that the test can unplug it midway with reset().
    auto device = std::make_unique<VirtualDevice>();
    ASSERT_EQ(device->error, 0) << std::strerror(-device->error);
    const char* node = libevdev_uinput_get_devnode(device->uinput);
    if (!nodeExists(node))
        GTEST_SKIP() << "the virtual device got no node under /dev/input (neither devtmpfs nor udev here)";

    EvdevInputSource source;
    CountingSink sink;
    ASSERT_TRUE(source.start(&sink));
    // Includes the machine's own input devices, hence the later comparison with before - 1 instead
    // of 0.
    const size_t before = source.openStreams();
    EXPECT_GE(before, 1u);
    typeAndClick(*device);
    // At least, not exactly: real devices on the machine may add presses of their own.
    EXPECT_TRUE(waitUntil([&] { return sink.keys >= 2 && sink.left >= 1 && sink.right >= 1; }));
    device.reset(); // unplugged
    EXPECT_TRUE(waitUntil([&] { return source.openStreams() == before - 1; }));
    source.stop();
}

TEST(EvdevUinput, VirtualDevicePluggedInLaterComesThroughUdev)
{
    if (::access("/dev/uinput", F_OK) != 0)
        GTEST_SKIP() << "/dev/uinput is missing on this machine: no virtual input device can be made";
    if (::access("/run/udev/control", F_OK) != 0)
        GTEST_SKIP() << "no udev daemon runs here, so no device is announced after the start";
    EvdevInputSource source;
    CountingSink sink;
    ASSERT_TRUE(source.start(&sink));
    const size_t before = source.openStreams();
    VirtualDevice device;
    ASSERT_EQ(device.error, 0) << std::strerror(-device.error);
    // Typing has to wait for the stream: an event node delivers only what happens after it was
    // opened.
    EXPECT_TRUE(waitUntil([&] { return source.openStreams() == before + 1; }));
    typeAndClick(device);
    EXPECT_TRUE(waitUntil([&] { return sink.keys >= 2 && sink.left >= 1 && sink.right >= 1; }));
    source.stop();
}
