/*
 * Turns the reason for a refused start into the exit code, reporting that reason first where there
 * is one.
 */
#include "dialogs/instanzmeldung.h"

#include "monitor/lebenszyklus.h"
#include "platform/gui/desktop.h"

#include <cstdio>

namespace dialoge {

using namespace monitor;

int einzigeInstanzVerweigert(const QString& refusal)
{
    if (refusal.isEmpty())
        return 0;
    // Written before the box opens, so the reason is out without waiting for an answer.
    std::fprintf(stderr, "ZEB_LOHA: %s\n", refusal.toUtf8().constData());
    platform::DesktopMessageBox meldung;
    meldung.show(platform::MessageKind::Error, kProgrammTitel, refusal, platform::MessageButtons::Ok);
    return 1;
}

} // namespace dialoge
