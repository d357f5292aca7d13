/*
 * Searches from processes to windows to find a program, and from windows to processes to minimise
 * the others, with both directions giving up early when no window manager answers.
 */
#include "install/system/programmfenster.h"

#include "install/system/prozesse.h"

#include <QSet>

namespace installer::system {

uint32_t programmfenster(Fensterverwaltung& fenster, const QString& name)
{
    if (!fenster.fensterManagerAntwortet())
        return 0;
    for (const qint64 pid : alleProzesse()) {
        const QString datei = programmDatei(pid);
        if (!datei.isEmpty() && datei.toUpper().contains(name))
            return fenster.ersterSichtbarerVon(pid);
    }
    return 0;
}

void zeigeProgramm(Fensterverwaltung& fenster, const QString& name, Anzeigeart art)
{
    if (const uint32_t f = programmfenster(fenster, name))
        fenster.zeige(f, art);
}

void minimiereAndere(Fensterverwaltung& fenster, qint64 ausser)
{
    if (!fenster.fensterManagerAntwortet())
        return;
    QSet<qint64> erledigt;
    for (const uint32_t f : fenster.sichtbareFenster()) {
        const qint64 pid = fenster.prozessVon(f);
        if (pid == ausser)
            continue;
        // A window without a process id is a task of its own.
        if (pid > 0 && erledigt.contains(pid))
            continue;
        // Marked before the checks below, so a process whose first window is already minimised or
        // may not be is finished: its second window stays as it is. The -1 of windows without a
        // process id also lands here, but the test above ignores it.
        erledigt.insert(pid);
        if (fenster.kannMinimiertWerden(f) && !fenster.istMinimiert(f))
            fenster.minimiere(f);
    }
}

} // namespace installer::system
