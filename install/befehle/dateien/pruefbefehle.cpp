// The tests a script makes before it copies: free disk space, free main
// memory, and the disk in the drive.
#include "install/befehle/dateien/dateibefehle.h"

#include "install/lauf/lauf.h"
#include "install/texte/kerntexte.h"

#include <QDir>
#include <QFileInfo>

namespace installer {

namespace {

// One parsed operand. The unit starts at 1, so an amount without KB or MB counts as bytes and the
// later division never meets a zero.
struct Bedarf {
    bool lesbar = false;
    qint32 menge = 0;
    quint64 einheit = 1;
    QString einheitText;
};

// Cuts the unit out of the cleaned operand and reads what remains as the number. "500KB" gives
// einheit 1024 and menge 500; the amount stays in its own unit and is not multiplied out.
Bedarf leseBedarf(const QString& operandText)
{
    QString o = saubereGross(operandText);
    Bedarf b;
    if (const qsizetype i = o.indexOf(QLatin1String("KB")); i >= 0) {
        b.einheit = 1024;
        o.remove(i, 2);
    } else if (const qsizetype j = o.indexOf(QLatin1String("MB")); j >= 0) {
        b.einheit = 1048576;
        o.remove(j, 2);
    }
    b.einheitText = b.einheit == 1      ? QStringLiteral(" Bytes")
                    : b.einheit == 1024 ? QStringLiteral(" KBytes")
                                        : QStringLiteral(" MBytes");
    b.lesbar = leseZahl(o, b.menge);
    return b;
}

// What differs between DISKFREE and MEMORY, so that both can share pruefeBedarf.
struct Pruefungstexte {
    int status;
    const char* kopf;
    int unlesbar;
    int zuKlein;
    int benoetigt;
};

// Returning normally lets the script go on; a shortage or an unreadable amount ends in
// stoppeErfolglos. An empty frei counts as 0, so a positive requirement then fails.
void pruefeBedarf(Lauf& lauf, const Befehlszeile& zeile, const Pruefungstexte& t, std::optional<quint64> frei)
{
    Laufzustand& z = lauf.zustand();
    const Bedarf b = leseBedarf(zeile.operand);
    if (!b.lesbar) {
        // Set before the ignore switch is looked at, so an unreadable operand leaves its status
        // even when the run goes on.
        lauf.status(lauf.text(t.status));
        if (z.ignorieren)
            return;
        if (z.meldungen)
            lauf.box(BoxArt::Information,
                     QString::fromLatin1(t.kopf) + kAbsatz + lauf.text(t.unlesbar) + lauf.text(kt::SetupDefekt));
        lauf.stoppeErfolglos();
        return;
    }
    if (z.ignorieren)
        return;
    if (!frei)
        lauf.diagnose(
            QStringLiteral("%1: the free amount cannot be read; taken as 0").arg(QString::fromLatin1(t.kopf)));
    // Whole units, rounded down: 1048575 free bytes are 0 MBytes, so a demand for 1MB fails and
    // the box shows 0.
    const quint64 vorhanden = frei.value_or(0) / b.einheit;
    // The sign test must come first, because a negative amount cast to quint64 becomes huge and
    // would not pass. Negative amounts count as met.
    if (b.menge < 0 || vorhanden >= quint64(b.menge))
        return;
    if (z.meldungen)
        lauf.box(BoxArt::Information, lauf.text(t.zuKlein) + kAbsatz + QStringLiteral("- ") +
                                          QString::number(vorhanden) + b.einheitText + lauf.text(kt::Vorhanden) +
                                          kZeilenumbruch + QStringLiteral("- ") + QString::number(b.menge) +
                                          b.einheitText + lauf.text(t.benoetigt));
    lauf.stoppeErfolglos();
}

// The folder the current target maps to, or its nearest existing parent
// (after an ignored DIR failure the target may not exist).
QString bestehenderOrdner(Lauf& lauf)
{
    const Abbildung a = lauf.umgebung().laufwerke.linuxPfad(lauf.zustand().aktuellesZiel);
    if (!a.ok())
        return {};
    QString pfad = a.pfad;
    // Climbs one level per pass until a folder exists, since free space can be asked only of
    // something that is there.
    while (!QFileInfo(pfad).isDir() && pfad.contains(u'/'))
        pfad = QFileInfo(pfad).absolutePath();
    return pfad;
}

} // namespace

void befehlDiskfree(Lauf& lauf, const Befehlszeile& zeile)
{
    const QString ordner = bestehenderOrdner(lauf);
    // An unmappable target gives no folder and therefore no amount, which pruefeBedarf takes as 0.
    const auto frei = ordner.isEmpty() ? std::nullopt : lauf.umgebung().freierPlatz(ordner);
    pruefeBedarf(lauf, zeile,
                 {kt::PlatteUnlesbarStatus, "DISKFREE:", kt::PlatteUnlesbar, kt::PlatteZuKlein, kt::PlatteBenoetigt},
                 frei);
}

void befehlMemory(Lauf& lauf, const Befehlszeile& zeile)
{
    pruefeBedarf(
        lauf, zeile,
        {kt::SpeicherUnlesbarStatus, "MEMORY:", kt::SpeicherUnlesbar, kt::SpeicherZuKlein, kt::SpeicherBenoetigt},
        lauf.umgebung().freierSpeicher());
}

void befehlDisk(Lauf& lauf, const Befehlszeile& zeile)
{
    Laufzustand& z = lauf.zustand();
    const QString nummer = saeubere(zeile.operand);
    qint32 zahl = 0;
    if (!leseZahl(nummer, zahl)) {
        if (z.ignorieren)
            return;
        if (z.meldungen)
            lauf.box(BoxArt::Information, QStringLiteral("DISK:") + kAbsatz + lauf.text(kt::DiskNummerUnlesbar));
        lauf.stoppeErfolglos();
        return;
    }
    lauf.box(BoxArt::Information, lauf.text(kt::DiskEinlegen1) + nummer + lauf.text(kt::DiskEinlegen2));
    const QString marke = lauf.umgebung().installerVerzeichnis.left(3) + QStringLiteral("DISK") + nummer;
    for (;;) {
        // Mapped and looked up afresh on each pass, so a disk changed while a box was open is
        // noticed.
        const Abbildung a = lauf.umgebung().laufwerke.linuxPfad(marke);
        if (a.ok() && QFileInfo(a.pfad).isFile())
            return;
        lauf.box(BoxArt::Information, u'>' + marke + u'<');
        // A yes repeats the search; a no falls through to the ignore switch, which lets the script
        // go on without the disk.
        if (lauf.box(BoxArt::Frage, lauf.text(kt::FalscheDisk) + nummer + QStringLiteral(" !") + kZeilenumbruch +
                                        lauf.text(kt::NeueDisk)))
            continue;
        if (z.ignorieren)
            return;
        if (z.meldungen)
            lauf.box(BoxArt::Fehler, lauf.text(kt::DiskFehlt1) + nummer + lauf.text(kt::DiskFehlt2));
        lauf.stoppeErfolglos();
        return;
    }
}

} // namespace installer
