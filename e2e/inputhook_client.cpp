// A stand-in for the program's main window in the end-to-end tests of the
// input hook: it registers a window, installs the hooks and counts what
// arrives per input kind. It never learns which key was pressed.
//
// Commands on stdin, one per line, each answered by one line on stdout:
//   counts        -> "counts <links> <rechts> <taste> <other>"
//   cpu           -> "cpu <user+system microseconds of this process and the
//                    input reader it started>"
//   busy <ms>     -> blocks the main loop that long, then "busy done"
//   rehook        -> UNSETTHEHOOK and SETTHEHOOK again, "rehook ok|refused"
//   quit          -> UNSETTHEHOOK, "bye", exit 0

#include "inputhook/tastfang.h"
#include "platform/hookprotocol.h"
#include "platform/messagequeue.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

platform::WindowId window = 0;

std::array<unsigned long long, 4> counts{}; // links, rechts, taste, anything else

void answer(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// A live child's time is in no rusage of ours: read from its stat line.
long long childrenMicroseconds()
{
    long long total = 0;
    std::ifstream tasks("/proc/self/task/" + std::to_string(getpid()) + "/children");
    std::vector<std::string> pids{std::istream_iterator<std::string>(tasks), {}};
    // The reader is a child of whichever thread installed the hooks, so look
    // at every thread.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream more(task.path() / "children");
        pids.insert(pids.end(), std::istream_iterator<std::string>(more), {});
    }
    std::sort(pids.begin(), pids.end());
    pids.erase(std::unique(pids.begin(), pids.end()), pids.end());
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    for (const std::string& pid : pids) {
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t end = line.rfind(')');
        if (end == std::string::npos)
            continue;
        std::istringstream fields(line.substr(end + 2));
        std::vector<std::string> field{std::istream_iterator<std::string>(fields), {}};
        if (field.size() > 12) // utime and stime are fields 14 and 15 of the line
            total += (std::stoll(field[11]) + std::stoll(field[12])) * 1000000LL / ticksPerSecond;
    }
    return total;
}

long long cpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto micros = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
    return micros(usage.ru_utime) + micros(usage.ru_stime) + childrenMicroseconds();
}

void run(const std::string& command)
{
    if (command == "counts") {
        answer("counts " + std::to_string(counts[0]) + " " + std::to_string(counts[1]) + " " +
               std::to_string(counts[2]) + " " + std::to_string(counts[3]));
    } else if (command == "cpu") {
        answer("cpu " + std::to_string(cpuMicroseconds()));
    } else if (command.rfind("busy ", 0) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(command.substr(5))));
        answer("busy done");
    } else if (command == "rehook") {
        UNSETTHEHOOK();
        answer(SETTHEHOOK(window, HookMessage) ? "rehook ok" : "rehook refused");
    } else if (command == "quit") {
        UNSETTHEHOOK();
        answer("bye");
        QCoreApplication::exit(0);
    } else {
        answer("unknown");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    window = platform::registerWindow([](const platform::Message& m) {
        if (m.message != HookMessage)
            ++counts[3];
        else if (m.wParam == ikLinks)
            ++counts[0];
        else if (m.wParam == ikRechts)
            ++counts[1];
        else if (m.wParam == ikTaste)
            ++counts[2];
        else
            ++counts[3];
    });
    if (!SETTHEHOOK(window, HookMessage)) {
        std::fputs("SETTHEHOOK abgelehnt\n", stderr);
        return 2;
    }
    // A one-second tick like the program's: while keys keep coming, the
    // library hands them in at the ticks.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] { tastfang::takeWaitingInput(); });
    tick.start(1000);
    answer("ready");

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) { // the driver went away
            UNSETTHEHOOK();
            QCoreApplication::exit(0);
            return;
        }
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            run(line);
        }
    });
    const int result = app.exec();
    platform::unregisterWindow(window);
    return result;
}
