#include "install/lauf/einrichtung.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace installer {

Einrichtung richteEin(const Startvorgaben& vorgaben)
{
    Einrichtung e;
    const QString medium = QFileInfo(vorgaben.medium).absoluteFilePath();
    e.umgebung.laufwerke = richteLaufwerkeEin({vorgaben.laufwerke, medium, vorgaben.datenOrdner});
    const Laufwerke& lw = e.umgebung.laufwerke;

    const auto installer = lw.dosPfad(medium);
    if (!installer) {
        e.fehler = QStringLiteral("the installer's folder %1 lies on no drive").arg(medium);
        return e;
    }
    e.umgebung.installerVerzeichnis = mitBackslash(*installer);

    QString windows = vorgaben.windows;
    while (windows.endsWith(u'\\') && windows.size() > 3)
        windows.chop(1);
    e.umgebung.windowsVerzeichnis = windows;
    // The Windows directory and its SYSTEM directory exist from the start,
    // as they would on any Windows machine.
    QString stufe = windows.left(2);
    const QStringList teile = (windows.mid(2) + QStringLiteral("\\SYSTEM")).split(u'\\', Qt::SkipEmptyParts);
    for (const QString& teil : teile) {
        stufe += u'\\' + teil;
        const Abbildung a = lw.linuxPfad(stufe);
        if (!a.ok()) {
            e.fehler = QStringLiteral("the Windows directory %1 lies on no drive").arg(windows);
            return e;
        }
        if (!QFileInfo(a.pfad).isDir() && ::mkdir(QFile::encodeName(a.pfad).constData(), 0777) != 0) {
            e.fehler = QStringLiteral("the Windows directory %1 cannot be created at %2").arg(windows, a.pfad);
            return e;
        }
    }

    const QString aktuell = vorgaben.aktuellerOrdner.isEmpty() ? QDir::currentPath() : vorgaben.aktuellerOrdner;
    const auto start = lw.dosPfad(aktuell);
    e.umgebung.startverzeichnis = mitBackslash(start ? *start : *installer);
    return e;
}

} // namespace installer
