#include "install/system/dienste.h"

#include "install/system/prozesse.h"

#include <QThread>

namespace installer::system {

Programmdienste::Programmdienste()
{
    m_uhr.start();
}

Programmstart Programmdienste::starte(const QStringList& argv, const QString& arbeitsordner)
{
    m_kinder.raeumeAuf();
    const Programmstart start = starteProgramm(argv, arbeitsordner);
    if (start.ok())
        m_kinder.neu(start.pid);
    return start;
}

bool Programmdienste::laeuft(qint64 pid)
{
    m_kinder.raeumeAuf();
    return prozessLaeuft(pid);
}

void Programmdienste::schlafe(int millisekunden)
{
    QThread::msleep(ulong(millisekunden));
}

Batchdienste::Batchdienste(std::function<void(int)> protokolliere, std::function<bool(int)> beendeSitzung)
    : m_protokolliere(std::move(protokolliere)), m_beendeSitzung(std::move(beendeSitzung))
{
}

Batchdienste::~Batchdienste() = default;

bool Batchdienste::beendeSitzung(int code, const std::function<void()>& vorbereiten)
{
    if (m_protokolliere)
        m_protokolliere(code);
    if (!m_beendeSitzung)
        return false;
    vorbereiten();
    return m_beendeSitzung(code);
}

} // namespace installer::system
