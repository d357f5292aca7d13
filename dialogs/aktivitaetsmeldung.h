#pragma once
// Answers SIGUSR1 with the activity line on stderr, so a script can check
// what the running program has counted. It changes nothing in the program.

namespace platform {
class SessionEndWatcher;
}
namespace monitor {
class Monitor;
}

namespace dialoge {

void aktivitaetAufAnfrageMelden(platform::SessionEndWatcher& signale, const monitor::Monitor& monitor);

} // namespace dialoge
