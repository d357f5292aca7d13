// DIR, RENAME, DELETE, the switch commands, and the registration of every
// file command.
#include "install/befehle/dateien/dateibefehle.h"

#include "install/lauf/lauf.h"
#include "install/texte/kerntexte.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace installer {

namespace {

// Compares the drive letters without regard to case, so c:\A and C:\B match. A path without a
// letter and colon matches nothing, not even itself, which makes RENAME refuse it.
bool gleichesLaufwerk(const QString& a, const QString& b)
{
    return a.size() >= 2 && b.size() >= 2 && a.at(1) == u':' && b.at(1) == u':' &&
           a.at(0).toUpper() == b.at(0).toUpper();
}

// Renames without ever replacing: the kernel refuses an existing target in
// the same step, so no file can slip in between the test and the rename.
int umbenennenOhneErsetzen(const QString& alt, const QString& neu)
{
    const QByteArray a = QFile::encodeName(alt);
    const QByteArray n = QFile::encodeName(neu);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, n.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two errors mean that the flag or the call is not supported. Others, such as
    // EEXIST for a taken name, are final and must not reach the link below.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without the flag: a hard link fails on an existing name too.
    if (::link(a.constData(), n.constData()) != 0)
        return errno;
    // Until this succeeds the file has both names. If the old one cannot be removed, the new one
    // is taken back, so a failed rename leaves the directory as it was.
    if (::unlink(a.constData()) != 0) {
        // Saved first, as the second unlink may overwrite errno.
        const int fehler = errno;
        ::unlink(n.constData());
        return fehler;
    }
    return 0;
}

// RENAME and DELETE failures: with the ignore switch off the run becomes
// unsuccessful but goes on, and the box (German or English wording of the
// command's own) is shown while the message switch is on.
void meldeFehlschlag(Lauf& lauf, const QString& diagnose, const QString& deutsch, const QString& englisch)
{
    Laufzustand& z = lauf.zustand();
    // Written before the switches are looked at, so an ignored failure still leaves its trace.
    lauf.diagnose(diagnose);
    if (z.ignorieren)
        return;
    z.ausgang = Ausgang::Erfolglos;
    if (z.meldungen)
        lauf.box(BoxArt::Information, lauf.sprache() == 1 ? englisch : deutsch);
}

} // namespace

// Sets the target directory that later COPY lines write into. With Windows in C:\WINDOWS,
// {#}\SYSTEM is joined to C:\WINDOWS\\SYSTEM and reduced to C:\WINDOWS\SYSTEM; {\}NEU takes the
// drive of the current target and gives C:\NEU; a plain SUB goes below the destination directory,
// not below the current target.
void befehlDir(Lauf& lauf, const Befehlszeile& zeile)
{
    Laufzustand& z = lauf.zustand();
    QString o = zeile.operand;
    // Blanks go everywhere, not just at the ends: MY DIR becomes MYDIR.
    o.remove(u' ');
    // After a failed COPY the line is skipped and the old target stays in force.
    if (o.isEmpty() || z.letzteKopieFehlgeschlagen)
        return;

    const auto ersteDoppelteReduziert = [](QString t) {
        const qsizetype i = t.indexOf(QLatin1String("\\\\"));
        if (i >= 0)
            t.remove(i, 1);
        return t;
    };
    QString ziel;
    if (o.startsWith(QLatin1String("{#}")))
        ziel = ersteDoppelteReduziert(lauf.umgebung().windowsVerzeichnis + u'\\' + o.mid(3));
    else if (o.startsWith(QLatin1String("{\\}")))
        ziel = ersteDoppelteReduziert(z.aktuellesZiel.left(3) + u'\\' + o.mid(3));
    else
        ziel = z.zielverzeichnis + o;
    // The closing backslash is needed because COPY appends the bare file name to the target.
    ziel = saeubere(mitBackslash(ziel));
    // Set before the directory exists, so after an ignored failure later COPY lines still aim at
    // this directory.
    z.aktuellesZiel = ziel;

    if (lauf.pruefeUndLegeAn(ziel))
        return;
    lauf.diagnose(QStringLiteral("DIR: %1 cannot be created").arg(ziel));
    if (!z.ignorieren) {
        lauf.stoppeErfolglos();
        return;
    }
    if (z.meldungen)
        lauf.box(BoxArt::Fehler, lauf.text(kt::VerzeichnisNicht1) + kAbsatz + ziel + kAbsatz +
                                     lauf.text(kt::VerzeichnisNicht2) + kAbsatz + lauf.text(kt::WirdIgnoriert));
}

void befehlRename(Lauf& lauf, const Befehlszeile& zeile)
{
    const QString alt = lauf.ersetzePlatzhalter(feld(zeile.operand, u',', 0));
    const QString neu = lauf.ersetzePlatzhalter(feld(zeile.operand, u',', 1));
    const std::optional<QString> gefunden = lauf.existenztest(alt);
    if (!gefunden)
        return;

    // The new name of a bare name lies beside the file the test found.
    QString neuDos;
    if (neu.contains(u'\\') || (neu.size() >= 2 && neu.at(1) == u':'))
        neuDos = lauf.absolut(neu);
    else
        neuDos = gefunden->left(gefunden->lastIndexOf(u'\\') + 1) + neu;

    // An empty grund means success. The chain stops at the first reason found, and the rename
    // itself happens in its last condition, so it runs only when every earlier test has passed.
    // The test for a symbolic link catches a dangling one, which exists() reports as absent.
    QString grund;
    int fehler = 0;
    const Abbildung von = lauf.umgebung().laufwerke.linuxPfad(*gefunden);
    const Abbildung nach = lauf.umgebung().laufwerke.linuxPfad(neuDos);
    if (neu.isEmpty())
        grund = QStringLiteral("no new name");
    else if (!gleichesLaufwerk(*gefunden, neuDos))
        grund = QStringLiteral("the names lie on different drives");
    else if (!von.ok() || !nach.ok())
        grund = QStringLiteral("refused by the drive map");
    else if (QFileInfo::exists(nach.pfad) || QFileInfo(nach.pfad).isSymLink())
        grund = QStringLiteral("%1 exists").arg(neuDos);
    else if ((fehler = umbenennenOhneErsetzen(von.pfad, nach.pfad)) != 0)
        grund = QString::fromLocal8Bit(std::strerror(fehler));
    if (grund.isEmpty())
        return;

    meldeFehlschlag(lauf, QStringLiteral("RENAME %1 -> %2: %3").arg(*gefunden, neuDos, grund),
                    QStringLiteral("Kann die Datei") + kZeilenumbruch + alt + kZeilenumbruch +
                        QStringLiteral("nicht in") + kZeilenumbruch + neu + kZeilenumbruch +
                        QStringLiteral("umbenennen."),
                    QStringLiteral("Cannot rename file") + kZeilenumbruch + alt + kZeilenumbruch +
                        QStringLiteral("to") + kZeilenumbruch + neu);
}

void befehlDelete(Lauf& lauf, const Befehlszeile& zeile)
{
    const QString name = lauf.ersetzePlatzhalter(feld(zeile.operand, u',', 0));
    const std::optional<QString> gefunden = lauf.existenztest(name);
    if (!gefunden)
        return;
    const Abbildung a = lauf.umgebung().laufwerke.linuxPfad(*gefunden);
    if (a.ok() && ::unlink(QFile::encodeName(a.pfad).constData()) == 0)
        return;
    // Where the drive map refused the path no unlink ran and errno would be stale, so EACCES
    // stands in.
    const int fehler = a.ok() ? errno : EACCES;
    meldeFehlschlag(lauf, QStringLiteral("DELETE %1: %2").arg(*gefunden, QString::fromLocal8Bit(std::strerror(fehler))),
                    QStringLiteral("Kann die Datei") + kZeilenumbruch + name + kZeilenumbruch +
                        QStringLiteral("nicht löschen."),
                    QStringLiteral("Cannot delete file") + kZeilenumbruch + name + u'!');
}

namespace {

// The four switches, each set and reset by a command of its own.
template <bool Laufzustand::*Feld, bool Wert> void schalte(Lauf& lauf, const Befehlszeile&)
{
    // The field is a template argument, so each pairing is a plain function with the handler
    // signature the table needs.
    lauf.zustand().*Feld = Wert;
}

// SETCHECKSUM is not the only way to turn checksum writing on: a COPY line without a bracket sets
// the same field, and it then holds for the COPY lines after it until RESETCHECKSUM.
constexpr Befehlseintrag kBefehle[] = {
    {"DIR", befehlDir},
    {"COPY", befehlCopy},
    {"RENAME", befehlRename},
    {"DELETE", befehlDelete},
    {"DISKFREE", befehlDiskfree},
    {"MEMORY", befehlMemory},
    {"DISK", befehlDisk},
    {"SETBOX", schalte<&Laufzustand::meldungen, true>},
    {"RESETBOX", schalte<&Laufzustand::meldungen, false>},
    {"SETIGNORE", schalte<&Laufzustand::ignorieren, true>},
    {"RESETIGNORE", schalte<&Laufzustand::ignorieren, false>},
    {"SETCHECKSUM", schalte<&Laufzustand::pruefsummeSchreiben, true>},
    {"RESETCHECKSUM", schalte<&Laufzustand::pruefsummeSchreiben, false>},
    {"SETOVERWRITE", schalte<&Laufzustand::ueberschreiben, true>},
    {"RESETOVERWRITE", schalte<&Laufzustand::ueberschreiben, false>},
};

} // namespace

Befehlsfamilie dateibefehle()
{
    return {"Dateibefehle", "install/befehle/dateien", kBefehle, nullptr};
}

} // namespace installer
