#include "dialogs/aktivitaetsmeldung.h"

#include "monitor/aktivitaetszeile.h"
#include "platform/session.h"

#include <cstdio>

namespace dialoge {

using namespace monitor;

void aktivitaetAufAnfrageMelden(platform::SessionEndWatcher& signale, const Monitor& monitor)
{
    QObject::connect(&signale, &platform::SessionEndWatcher::statusRequested, &signale, [&monitor] {
        const QByteArray zeile = aktivitaetsZeile(monitor.aktivitaet());
        // One write of the whole line, so it never mixes with other output.
        std::fwrite(zeile.constData(), 1, static_cast<size_t>(zeile.size()), stderr);
        std::fflush(stderr);
    });
}

} // namespace dialoge
