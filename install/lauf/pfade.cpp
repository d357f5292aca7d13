// The run's view of paths: making DOS names absolute, the existence test,
// and the path check with creation used by DIR and the start.
#include "install/lauf/lauf.h"

#include "install/texte/kerntexte.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer {

namespace {

// AT_EACCESS tests with the effective user and group, the ones a later open uses. A directory is
// refused even if readable.
bool lesbareDatei(const QString& linuxPfad)
{
    const QFileInfo info(linuxPfad);
    return info.isFile() && ::faccessat(AT_FDCWD, QFile::encodeName(linuxPfad).constData(), R_OK, AT_EACCESS) == 0;
}

} // namespace

// With basis "C:\APP\", "D:\X" stays as it is, "\X" becomes "C:\X" and "X" becomes "C:\APP\X". The
// second case needs a basis that starts with a drive letter and colon.
QString Lauf::absolutZu(const QString& name, const QString& basis) const
{
    if (name.size() >= 2 && name.at(1) == u':')
        return name;
    if (name.startsWith(u'\\'))
        return basis.left(2) + name;
    return mitBackslash(basis) + name;
}

QString Lauf::absolut(const QString& dosName) const
{
    return absolutZu(dosName, m_zustand.aktuellesZiel);
}

// Gives 3 (path not found) for something missing or not a directory, and 5 (access denied) where
// search permission is lacking. A refused mapping passes on its own number.
int Lauf::betretbar(const QString& dosPfad) const
{
    const Abbildung a = m_umgebung.laufwerke.linuxPfad(dosPfad);
    if (!a.ok())
        return a.dosFehler();
    const QFileInfo info(a.pfad);
    if (!info.isDir())
        return 3;
    if (::faccessat(AT_FDCWD, QFile::encodeName(a.pfad).constData(), X_OK, AT_EACCESS) != 0)
        return 5;
    return 0;
}

std::optional<QString> Lauf::existenztest(const QString& name) const
{
    if (name.contains(u'\\')) {
        const QString dos = absolut(name);
        const Abbildung a = m_umgebung.laufwerke.linuxPfad(dos);
        if (a.ok() && lesbareDatei(a.pfad))
            return dos;
        return std::nullopt;
    }
    const QString windows = m_umgebung.windowsVerzeichnis;
    // The order matters: a file present in both directories is found in the Windows directory.
    for (const QString& ordner : {windows, windows + QStringLiteral("\\SYSTEM")}) {
        const QString dos = ordner + u'\\' + name;
        const Abbildung a = m_umgebung.laufwerke.linuxPfad(dos);
        if (a.ok() && lesbareDatei(a.pfad))
            return dos;
    }
    return std::nullopt;
}

// The drive and colon checks come before the first mkdir, so a malformed path creates nothing.
// Levels made before a later failure stay.
bool Lauf::pruefeUndLegeAn(const QString& dosPfad)
{
    // The colon must be the second character, which also guarantees that at(0) below exists.
    if (dosPfad.indexOf(u':') != 1) {
        piep();
        box(BoxArt::Hinweis, text(kt::IllegalesLaufwerk) + kAbsatz + dosPfad);
        return false;
    }
    if (!m_umgebung.laufwerke.hatLaufwerk(dosPfad.at(0))) {
        piep();
        box(BoxArt::Hinweis,
            text(kt::LaufwerkFehlt1) + kAbsatz + text(kt::LaufwerkFehlt2) + kAbsatz + u'"' + dosPfad + u'"');
        return false;
    }
    if (dosPfad.indexOf(u':', 2) >= 0) {
        piep();
        box(BoxArt::Hinweis, text(kt::MehrfachDoppelpunkt1) + QStringLiteral("\":\"") + kAbsatz +
                                 text(kt::MehrfachDoppelpunkt2) + kAbsatz + text(kt::MehrfachDoppelpunkt3));
        return false;
    }

    // "C:/APP//BIN" is walked as "C:\APP\" and then "C:\APP\BIN\". A bare "C:\" has no parts and
    // returns true without touching the disk, so starte() tests the result with betretbar() as
    // well.
    QString rest = dosPfad.mid(2);
    rest.replace(u'/', u'\\');
    QString stufe = dosPfad.left(2) + u'\\';
    for (const QString& teil : rest.split(u'\\', Qt::SkipEmptyParts)) {
        stufe += teil + u'\\';
        const Abbildung a = m_umgebung.laufwerke.linuxPfad(stufe);
        if (!a.ok()) {
            diagnose(QStringLiteral("%1: refused by the drive map").arg(stufe));
            piep();
            return false;
        }
        const QFileInfo info(a.pfad);
        if (info.isDir())
            continue;
        // exists() follows links and is false for a dangling one, so isSymLink() is asked too. The
        // umask narrows the mode 0777.
        if (info.exists() || info.isSymLink() || ::mkdir(QFile::encodeName(a.pfad).constData(), 0777) != 0) {
            diagnose(QStringLiteral("%1: cannot be created (%2)").arg(stufe, a.pfad));
            piep();
            return false;
        }
    }
    return true;
}

} // namespace installer
