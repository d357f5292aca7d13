// tastfang_reader: the input reader the hook library starts, a process of
// its own so that a program stopped for a while (a debugger, SIGSTOP, a
// frozen main loop) loses no input while the X server waits on it. It counts
// and hands over; the library turns the counts into hook calls.
//
// Started as: tastfang_reader <pid of the library's process>, its end of the
// socket pair as descriptor 3. It ends when the library closes the socket,
// when the thread that installed the hooks (and started it) ends, or when
// the server goes.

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
#include <optional>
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
// While keys keep coming and the program's tick is known, a hold ends this
// long before the next tick: the report is there when the tick takes it.
constexpr std::chrono::milliseconds kBeforeTick{30};
// The tick keeps its step: one note tells where all the later ones fall,
// until the library, finding no report at a tick, wakes per report again
// and tells a new one with the next.
constexpr std::chrono::milliseconds kTickPeriod{1000};

using Clock = Handover::Clock;

// Takes the library's notes; false once it has closed its end.
bool takeNotes(std::optional<Clock::time_point>& lastTick)
{
    for (;;) {
        TickNote note;
        const ssize_t got = ::recv(kReaderSocketFd, &note, sizeof note, MSG_DONTWAIT);
        if (got == sizeof note) {
            if (note.kind == ReportKind::Tick)
                lastTick = Clock::time_point(std::chrono::milliseconds(note.monotonicMs));
            continue;
        }
        if (got == 0)
            return false;
        return got > 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
}

// Ends the hold just before the first tick that is at least a little way
// off, so that the keys of that second go with it.
void alignToTick(Handover& handover, const std::optional<Clock::time_point>& lastTick, Clock::time_point now)
{
    if (!lastTick || handover.gap() != kGap)
        return;
    const auto ahead = now + kBurstGap + kBeforeTick - *lastTick;
    const auto periods = ahead.count() <= 0 ? 0 : (ahead + kTickPeriod - Clock::duration(1)) / kTickPeriod;
    handover.holdUntil(*lastTick + periods * kTickPeriod - kBeforeTick);
}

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
    // Die with the thread that started us; if that already happened, the parent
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
    std::optional<Clock::time_point> lastTick;
    bool controlReadable = true;
    bool gapEnds = false;
    bool noteWanted = false;
    for (;;) {
        // A lost server ends the reader, quietly: the program notices the
        // loss on its own connection.
        const uint64_t before = total(handover.counts());
        if (!x.read(handover.counts(), controlReadable))
            return 0;
        if (gapEnds)
            handover.setGap(total(handover.counts()) - before > kBurstInput ? kBurstGap : kGap);
        const auto now = Clock::now();
        const auto sentBefore = handover.lastSent();
        const Handover::State state = handover.pump(now);
        if (state == Handover::State::Lost)
            return 0;
        if (handover.lastSent() != sentBefore) {
            // The first report after a quiet spell: the library answers
            // with its tick once it takes keys at the tick.
            noteWanted = !gapEnds;
            alignToTick(handover, lastTick, now);
        }
        // While holding, the server is not watched: it keeps what comes
        // meanwhile, and the next read takes it as one batch; nor are the
        // library's notes, but for the answer to a first report. A key held
        // down repeats without a word from the server, so its repeats are
        // looked at once a gap.
        const bool holding = state == Handover::State::Holding;
        const bool timed = holding || x.repeating();
        const nfds_t count = holding ? 1 : static_cast<nfds_t>(fds.size());
        for (;;) {
            const bool notes = !holding || noteWanted;
            fds[0].events =
                static_cast<short>((notes ? POLLIN : 0) | (state == Handover::State::Blocked ? POLLOUT : 0));
            const auto waitFrom = Clock::now();
            const timespec wait = until(holding ? handover.dueAt() : now + kGap, waitFrom);
            for (pollfd& fd : fds)
                fd.revents = 0;
            if (ppoll(fds.data(), count, timed ? &wait : nullptr, nullptr) < 0 && errno != EINTR)
                return 1;
            if (fds[0].revents & (POLLHUP | POLLERR))
                return 0;
            if (fds[0].revents & POLLIN) {
                if (!takeNotes(lastTick))
                    return 0;
                if (noteWanted && lastTick) {
                    noteWanted = false;
                    if (holding)
                        alignToTick(handover, lastTick, Clock::now());
                }
                // Only a note came while holding: hold on.
                if (holding && Clock::now() < handover.dueAt())
                    continue;
            }
            break;
        }
        controlReadable = holding || fds[1].revents != 0;
        gapEnds = holding;
    }
}
