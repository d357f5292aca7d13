// Desktopdienste in a file of their own: only the dialog links it, so a
// batch run carries no window manager code.
#include "install/system/dienste.h"

#include "install/system/fenster.h"
#include "install/system/programmfenster.h"
#include "install/system/sitzung.h"

#include <unistd.h>

namespace installer::system {

Desktopdienste::Desktopdienste() = default;
Desktopdienste::~Desktopdienste() = default;

Fensterverwaltung& Desktopdienste::fenster()
{
    if (!m_fenster)
        m_fenster = std::make_unique<Fensterverwaltung>();
    return *m_fenster;
}

bool Desktopdienste::hatSichtbaresFenster(qint64 pid)
{
    m_kinder.raeumeAuf();
    return fenster().hatSichtbaresFenster(prozessBaum(pid));
}

void Desktopdienste::zeigeFensterVon(qint64 pid, Anzeigeart art)
{
    for (const qint64 p : prozessBaum(pid))
        if (const uint32_t f = fenster().ersterSichtbarerVon(p)) {
            fenster().zeige(f, art);
            return;
        }
}

void Desktopdienste::zeige(const QString& programmName, Anzeigeart art)
{
    zeigeProgramm(fenster(), programmName, art);
}

void Desktopdienste::minimiereAndere()
{
    system::minimiereAndere(fenster(), ::getpid());
}

bool Desktopdienste::beendeSitzung(int code, const std::function<void()>& vorbereiten)
{
    vorbereiten();
    return Sitzungsende().beende(code);
}

} // namespace installer::system
