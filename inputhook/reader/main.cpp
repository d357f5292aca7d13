// tastfang_reader: the input reader the hook library starts, a process of
// its own so that a program stopped for a while (a debugger, SIGSTOP, a
// frozen main loop) loses no input while the X server waits on it. It counts
// and hands over; the library turns the counts into hook calls.
//
// Started as: tastfang_reader <pid of the library's process>, its end of the
// socket pair as descriptor 3. It ends when the library closes the socket,
// when the library's thread that started it ends, or when the server goes.

#include "inputhook/reader/handover.h"
#include "inputhook/reader/protocol.h"
#include "inputhook/reader/x11reader.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using namespace tastfang::reader;

// While input streams in, at most one report per gap reaches the program,
// and meanwhile the reader does not even look at the server, which keeps the
// input. Nothing in the program needs a key sooner than its one-second tick;
// a gap under a second keeps every tick after a key seeing it (the typing
// guard), and the first key after a quiet spell goes at once.
constexpr std::chrono::milliseconds kGap{900};
// A gap that brought more than this much input was a burst, no typing: the
// next gap is short, so that the server does not pile it up for us.
constexpr uint64_t kBurstInput = 200;
constexpr std::chrono::milliseconds kBurstGap{50};

bool recordWanted()
{
    const char* choice = std::getenv("TASTFANG_INPUT");
    return choice && std::strcmp(choice, "record") == 0;
}

uint64_t total(const Counts& counts)
{
    return counts.keys + counts.left + counts.right;
}

bool sendReport(ReportKind kind)
{
    Report report;
    report.kind = kind;
    return ::send(kReaderSocketFd, &report, sizeof report, MSG_NOSIGNAL) == sizeof report;
}

timespec until(Handover::Clock::time_point due, Handover::Clock::time_point now)
{
    const auto wait =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(due - now, Handover::Clock::duration{}));
    timespec result{};
    result.tv_sec = static_cast<time_t>(wait.count() / 1000000000);
    result.tv_nsec = static_cast<long>(wait.count() % 1000000000);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // Die with the library's thread; if that already happened, the parent
    // is someone else by now.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != static_cast<pid_t>(std::strtol(argv[1], nullptr, 10)))
        return 1;
    struct stat socketStat {};
    if (fstat(kReaderSocketFd, &socketStat) != 0 || !S_ISSOCK(socketStat.st_mode))
        return 2;
    std::signal(SIGPIPE, SIG_IGN);

    X11Reader x;
    const X11Reader::Mode mode = x.start(recordWanted());
    if (mode == X11Reader::Mode::Failed) {
        sendReport(ReportKind::Failed);
        return 1;
    }
    if (!sendReport(mode == X11Reader::Mode::XInput2NoRepeats ? ReportKind::ReadyWithoutRepeats
                                                              : ReportKind::ReadyWithRepeats))
        return 1;

    Handover handover(kReaderSocketFd, kGap);
    std::vector<pollfd> fds{{kReaderSocketFd, POLLIN, 0}};
    for (const int fd : x.descriptors())
        fds.push_back({fd, POLLIN, 0});
    bool controlReadable = true;
    bool gapEnds = false;
    for (;;) {
        // A lost server ends the reader, quietly: the program notices the
        // loss on its own connection.
        const uint64_t before = total(handover.counts());
        if (!x.read(handover.counts(), controlReadable))
            return 0;
        if (gapEnds)
            handover.setGap(total(handover.counts()) - before > kBurstInput ? kBurstGap : kGap);
        const auto now = Handover::Clock::now();
        const Handover::State state = handover.pump(now);
        if (state == Handover::State::Lost)
            return 0;
        // While holding, only the socket is watched: the server keeps what
        // comes meanwhile, and the next read takes it as one batch. A key
        // held down repeats without a word from the server, so its repeats
        // are looked at once a gap.
        const bool holding = state == Handover::State::Holding;
        fds[0].events = static_cast<short>(POLLIN | (state == Handover::State::Blocked ? POLLOUT : 0));
        const bool timed = holding || x.repeating();
        const timespec wait = until(holding ? handover.dueAt() : now + kGap, now);
        const nfds_t count = holding ? 1 : static_cast<nfds_t>(fds.size());
        for (pollfd& fd : fds)
            fd.revents = 0;
        if (ppoll(fds.data(), count, timed ? &wait : nullptr, nullptr) < 0 && errno != EINTR)
            return 1;
        // The library sends nothing: readable means closed.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
            return 0;
        controlReadable = holding || fds[1].revents != 0;
        gapEnds = holding;
    }
}
