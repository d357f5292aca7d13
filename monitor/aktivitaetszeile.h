#pragma once
// The one-line account of the activity windows that SIGUSR1 asks for, so
// counts can be checked from outside. Raw counts, before any limit's start
// slot or the ten-finger factor; it writes nothing itself.

#include "monitor/monitor.h"

#include <QByteArray>

namespace monitor {

// "aktivitaet tasten_minute=N tasten_stunde=N tasten_tag=N klicks_minute=N
// klicks_stunde=N klicks_tag=N\n": the current minute slot, the 60 minute
// slots (the last hour) and the 24 hour slots of the day.
QByteArray aktivitaetsZeile(const Aktivitaet& akt);

} // namespace monitor
