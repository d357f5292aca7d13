#include "exercises/ordnerlisten.h"

#include "exercises/datenpfad.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace uebung {

namespace {
// Lists files and folders (links followed) with plain calls: the entry
// type mostly comes with the entry, where a sorted Qt listing costs a file
// object per entry and a sort. Of names equal but for case, the first in
// code-unit order is kept, as it was from a listing sorted by name. An
// unreadable folder lists as empty.
void leseOrdner(const QString& ordner, QHash<QString, bool>& exakt, QHash<QString, QString>& ohneFall)
{
    DIR* dir = ::opendir(QFile::encodeName(ordner).constData());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        bool istOrdner = false;
        if (e->d_type == DT_DIR) {
            istOrdner = true;
        } else if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(fd, n, &st, 0) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
                continue; // dangling links and the like
            istOrdner = S_ISDIR(st.st_mode);
        } else if (e->d_type != DT_REG) {
            continue; // devices, pipes, sockets
        }
        const QString name = QFile::decodeName(n);
        exakt.insert(name, istOrdner);
        const QString gefaltet = name.toCaseFolded();
        const auto it = ohneFall.find(gefaltet);
        if (it == ohneFall.end())
            ohneFall.insert(gefaltet, name);
        else if (name < *it)
            *it = name;
    }
    ::closedir(dir);
}
} // namespace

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
    const platform::FileStamp stempel = platform::FileStamp::of(st);
    // A listing taken soon after the folder changed is read again next time.
    if (l.stempel != stempel || l.frisch) {
        l = Liste{stempel, stempel.recent(), {}, {}};
        leseOrdner(ordner, l.exakt, l.ohneFall);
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

} // namespace uebung
