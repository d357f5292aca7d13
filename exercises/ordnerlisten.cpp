#include "exercises/ordnerlisten.h"

#include "exercises/datenpfad.h"

#include <QDir>
#include <QFile>
#include <ctime>
#include <sys/stat.h>

const OrdnerListen::Liste* OrdnerListen::liste(const QString& ordner, Runde& runde)
{
    const auto gesehen = runde.constFind(ordner);
    if (gesehen != runde.constEnd())
        return *gesehen;

    struct stat st {};
    if (::stat(QFile::encodeName(ordner).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        m_listen.remove(ordner);
        runde.insert(ordner, nullptr);
        return nullptr;
    }
    Liste& l = m_listen[ordner];
    const bool gleich = l.inode == static_cast<quint64>(st.st_ino) && l.sekunden == st.st_mtim.tv_sec &&
                        l.nanosekunden == st.st_mtim.tv_nsec;
    if (!gleich || l.frisch) {
        // Folder times may be coarser than the changes: a listing taken soon
        // after the folder changed could miss a second change with the same
        // time, so such a listing is read again next time.
        struct timespec jetzt {};
        ::clock_gettime(CLOCK_REALTIME, &jetzt);
        const bool frisch = jetzt.tv_sec - st.st_mtim.tv_sec <= 1;
        l = Liste{st.st_mtim.tv_sec, st.st_mtim.tv_nsec, static_cast<quint64>(st.st_ino), frisch, {}, {}};
        const QFileInfoList eintraege = QDir(ordner).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& e : eintraege) {
            if (!e.isFile() && !e.isDir())
                continue; // dangling links and the like
            l.exakt.insert(e.fileName(), e.isDir());
            const QString gefaltet = e.fileName().toCaseFolded();
            if (!l.ohneFall.contains(gefaltet))
                l.ohneFall.insert(gefaltet, e.fileName());
        }
    }
    runde.insert(ordner, &l);
    return &l;
}

QString OrdnerListen::suche(const QString& ordner, const QString& name, Runde& runde)
{
    const QString bereinigt = datenpfad::bereinigt(name);
    if (bereinigt.isEmpty())
        return {};
    QStringList teile = bereinigt.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    teile.removeAll(QStringLiteral("."));
    if (teile.isEmpty())
        return {};
    QString pfad = ordner;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const Liste* l = liste(pfad, runde);
        if (!l)
            return {};
        QString echt = teile.at(i);
        auto it = l->exakt.constFind(echt);
        if (it == l->exakt.constEnd()) {
            echt = l->ohneFall.value(echt.toCaseFolded());
            if (echt.isEmpty())
                return {};
            it = l->exakt.constFind(echt);
        }
        const bool letzter = i + 1 == teile.size();
        if (*it != !letzter) // folders on the way, a file at the end
            return {};
        pfad += QLatin1Char('/') + echt;
    }
    return pfad;
}

QStringList OrdnerListen::vorhandeneDateien(const QString& ordner, const QStringList& namen)
{
    Runde runde;
    QStringList pfade;
    pfade.reserve(namen.size());
    for (const QString& name : namen)
        pfade.append(suche(ordner, name, runde));
    return pfade;
}
