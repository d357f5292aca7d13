#include "install/system/dienste.h"

#include "install/system/fenster.h"
#include "install/system/programmfenster.h"
#include "install/system/prozesse.h"
#include "install/system/sitzung.h"

#include <QThread>

#include <unistd.h>

namespace installer::system {

Programmdienste::Programmdienste() {
    m_uhr.start();
}

Programmstart Programmdienste::starte(const QStringList& argv, const QString& arbeitsordner) {
    m_kinder.raeumeAuf();
    const Programmstart start = starteProgramm(argv, arbeitsordner);
    if (start.ok())
        m_kinder.neu(start.pid);
    return start;
}

bool Programmdienste::laeuft(qint64 pid) {
    m_kinder.raeumeAuf();
    return prozessLaeuft(pid);
}

void Programmdienste::schlafe(int millisekunden) {
    QThread::msleep(ulong(millisekunden));
}

Desktopdienste::Desktopdienste() = default;
Desktopdienste::~Desktopdienste() = default;

Fensterverwaltung& Desktopdienste::fenster() {
    if (!m_fenster)
        m_fenster = std::make_unique<Fensterverwaltung>();
    return *m_fenster;
}

bool Desktopdienste::hatSichtbaresFenster(qint64 pid) {
    m_kinder.raeumeAuf();
    return fenster().hatSichtbaresFenster(prozessBaum(pid));
}

void Desktopdienste::zeigeFensterVon(qint64 pid, Anzeigeart art) {
    for (const qint64 p : prozessBaum(pid))
        if (const uint32_t f = fenster().ersterSichtbarerVon(p)) {
            fenster().zeige(f, art);
            return;
        }
}

void Desktopdienste::zeige(const QString& programmName, Anzeigeart art) {
    zeigeProgramm(fenster(), programmName, art);
}

void Desktopdienste::minimiereAndere() {
    system::minimiereAndere(fenster(), ::getpid());
}

bool Desktopdienste::beendeSitzung(int code, const std::function<void()>& vorbereiten) {
    vorbereiten();
    return Sitzungsende().beende(code);
}

Batchdienste::Batchdienste(std::function<void(int)> protokolliere, bool sitzungsendeErlaubt)
    : m_protokolliere(std::move(protokolliere)), m_sitzungsendeErlaubt(sitzungsendeErlaubt) {}

Batchdienste::~Batchdienste() = default;

bool Batchdienste::beendeSitzung(int code, const std::function<void()>& vorbereiten) {
    if (m_protokolliere)
        m_protokolliere(code);
    if (!m_sitzungsendeErlaubt)
        return false;
    vorbereiten();
    return Sitzungsende().beende(code);
}

} // namespace installer::system
