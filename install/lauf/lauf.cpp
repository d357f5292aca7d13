/*
 * Carries one installation from the checks on both directories to the final sync to disk. starte()
 * resets m_zustand, checks source and target, loads the script and indexes its labels; schritt()
 * then carries out one line per call. Command handlers steer the pass through that same state:
 * line number, stop flag, outcome. An ending found by schritt() goes through beendePass(), which
 * can still turn the outcome to unsuccessful, so ausgang() is final only once schritt() has
 * returned false.
 */
#include "install/lauf/lauf.h"

#include "install/texte/kerntexte.h"

#include <QFile>

#include <sys/statvfs.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace installer {

namespace {

std::optional<quint64> statvfsFrei(const QString& linuxPfad)
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(linuxPfad).constData(), &s) != 0)
        return std::nullopt;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. Both are
    // widened before multiplying so that the product is formed in 64 bits.
    return quint64(s.f_bavail) * quint64(s.f_frsize);
}

std::optional<quint64> memAvailable()
{
    QFile datei(QStringLiteral("/proc/meminfo"));
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report no size, so the whole text is read at once.
    for (const QByteArray& zeile : datei.readAll().split('\n')) {
        if (!zeile.startsWith("MemAvailable:"))
            continue;
        bool ok = false;
        // 13 is the length of "MemAvailable:". From "MemAvailable:   8123456 kB" the first word
        // left is 8123456, returned as 8318418944 bytes.
        const quint64 kb = zeile.mid(13).trimmed().split(' ').value(0).toULongLong(&ok);
        if (ok)
            return kb * 1024u;
    }
    return std::nullopt;
}

} // namespace

// Defaults fill only the functions the caller left empty. The UI pointer has no default and must
// be set before anything reaches ui().
Lauf::Lauf(Umgebung umgebung) : m_umgebung(std::move(umgebung))
{
    if (!m_umgebung.freierPlatz)
        m_umgebung.freierPlatz = statvfsFrei;
    if (!m_umgebung.freierSpeicher)
        m_umgebung.freierSpeicher = memAvailable;
    if (!m_umgebung.uhrMs)
        m_umgebung.uhrMs = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    if (!m_umgebung.diagnose)
        m_umgebung.diagnose = [](const QString& t) { std::fprintf(stderr, "%s\n", t.toLocal8Bit().constData()); };
    // Later code joins paths by plain appending and relies on these forms. A Windows directory of
    // "C:\" becomes "C:", so adding "\SYSTEM" still gives a single backslash.
    m_umgebung.installerVerzeichnis = mitBackslash(m_umgebung.installerVerzeichnis);
    while (m_umgebung.windowsVerzeichnis.endsWith(u'\\'))
        m_umgebung.windowsVerzeichnis.chop(1);
    if (m_umgebung.startverzeichnis.isEmpty())
        m_umgebung.startverzeichnis = m_umgebung.installerVerzeichnis;
    fuegeKerntexteHinzu(m_texte);
    registriereAlleBefehle(m_befehle, m_texte);
    m_kopf.zielverzeichnis = m_umgebung.windowsVerzeichnis;
}

Lauf::~Lauf() = default;

bool Lauf::skriptVorhanden() const
{
    const Abbildung ordner = m_umgebung.laufwerke.linuxPfad(m_umgebung.installerVerzeichnis);
    return ordner.ok() && !leseSkript(ordner.pfad).leer();
}

bool Lauf::box(BoxArt art, const QString& text)
{
    int titel = kt::TitelFehler;
    switch (art) {
    case BoxArt::Information:
        titel = kt::TitelInformation;
        break;
    case BoxArt::Fehler:
    case BoxArt::AnderesSymbol:
        titel = kt::TitelFehler;
        break;
    case BoxArt::Hinweis:
        titel = kt::TitelBeachtung;
        break;
    case BoxArt::Frage:
        titel = kt::TitelFrage;
        break;
    }
    // The parameter text hides the method of that name, hence this->.
    return box(art, this->text(titel), text);
}

// The waiting time is added to boxMs so that schritt() can leave it out of the loop time. A box
// shown directly through ui() would count the user's thinking time as work.
bool Lauf::box(BoxArt art, const QString& titel, const QString& text)
{
    const qint64 anfang = m_umgebung.uhrMs();
    const bool antwort = ui().zeigeBox(art, titel, text);
    m_zustand.boxMs += m_umgebung.uhrMs() - anfang;
    return antwort;
}

// Only sets the flag; schritt() acts on it at its next call, so the line in hand is still
// finished.
void Lauf::nachrichten()
{
    if (ui().verarbeiteNachrichten())
        m_zustand.abbruchGewuenscht = true;
}

void Lauf::diagnose(const QString& text) const
{
    const QString datei =
        m_zustand.skript.dateiname.isEmpty() ? QStringLiteral("Install.inf") : m_zustand.skript.dateiname;
    m_umgebung.diagnose(QStringLiteral("%1:%2: %3").arg(datei).arg(m_zustand.aktuelleZeile).arg(text));
}

// Does not interrupt the handler that calls it: schritt() looks at the flag once the handler has
// returned.
void Lauf::stoppeErfolglos()
{
    m_zustand.stopp = true;
    m_zustand.ausgang = Ausgang::Erfolglos;
}

QString Lauf::ersetzePlatzhalter(const QString& text) const
{
    // The qualified name is needed because this member hides the free function.
    return installer::ersetzePlatzhalter(
        text, {m_zustand.zielverzeichnis, m_umgebung.windowsVerzeichnis, m_zustand.quellverzeichnis});
}

// Looks in the index built by starte(), whose keys lack the leading colon, so name must come
// without it.
std::optional<int> Lauf::sucheMarke(const QString& name) const
{
    const auto it = m_zustand.marken.constFind(saubereGross(name));
    if (it == m_zustand.marken.constEnd())
        return std::nullopt;
    return it.value();
}

void Lauf::springeNach(int zeile)
{
    // The pass moves on by one after every line.
    m_zustand.aktuelleZeile = zeile;
}

// m_laeuft is set only after every check has passed, so after a refusal schritt() does nothing and
// beendePass() does not run. Resetting the state also clears an earlier stop request.
bool Lauf::starte(QString& quellfeld, QString& zielfeld)
{
    m_laeuft = false;
    m_zustand = Laufzustand{};
    if (quellfeld.trimmed().isEmpty()) {
        box(BoxArt::Hinweis, text(kt::KeinQuellverzeichnis));
        quellfeld = m_umgebung.startverzeichnis;
        m_zustand.ausgang = Ausgang::Erfolglos;
        return false;
    }
    const QString quelle = absolutZu(quellfeld, m_umgebung.startverzeichnis);
    // The result is a DOS error number: it is shown in the box, and 3 gets an extra sentence.
    if (const int fehler = betretbar(quelle)) {
        QString t = text(kt::QuelleIoFehler) + QStringLiteral("\r\n\r\n\"") + quellfeld + QStringLiteral("\"\r\n") +
                    text(kt::Fehlernummer) + QString::number(fehler) + QStringLiteral("\r\n\r\n");
        if (fehler == 3)
            t += text(kt::PfadNichtGefunden);
        box(BoxArt::Hinweis, t);
        quellfeld = m_umgebung.startverzeichnis;
        m_zustand.ausgang = Ausgang::Erfolglos;
        return false;
    }
    // A relative target is resolved against the source, not the start directory: with source
    // "A:\", the field "APP" means "A:\APP".
    const QString ziel = absolutZu(zielfeld, quelle);
    // Creation comes first, since a missing directory could not be entered. An existing one may
    // still lack the right to enter it, which the second test catches.
    if (!pruefeUndLegeAn(ziel) || betretbar(ziel) != 0) {
        zielfeld = m_umgebung.windowsVerzeichnis + QStringLiteral("\\INSTALL");
        m_zustand.ausgang = Ausgang::Erfolglos;
        return false;
    }

    // Command pass, steps 1 and 2.
    const Abbildung ordner = m_umgebung.laufwerke.linuxPfad(m_umgebung.installerVerzeichnis);
    m_zustand.skript = ordner.ok() ? leseSkript(ordner.pfad) : Skript{};
    if (m_zustand.skript.leer()) {
        box(BoxArt::Fehler, text(kt::SkriptFehlt));
        m_zustand.ausgang = Ausgang::Erfolglos;
        return false;
    }
    m_zustand.quellverzeichnis = mitBackslash(quelle);
    m_zustand.zielverzeichnis = mitBackslash(ziel);
    m_zustand.aktuellesZiel = m_zustand.zielverzeichnis;
    m_zustand.ausgefuehrt.assign(std::size_t(m_zustand.skript.anzahl()), false);
    for (int n = 1; n <= m_zustand.skript.anzahl(); ++n) {
        const QString gesaeubert = saubereGross(m_zustand.skript.zeilen.at(n - 1));
        if (gesaeubert.startsWith(u':') && !m_zustand.marken.contains(gesaeubert.mid(1)))
            m_zustand.marken.insert(gesaeubert.mid(1), n);
    }
    m_laeuft = true;
    return true;
}

bool Lauf::schritt()
{
    if (!m_laeuft)
        return false;
    Laufzustand& z = m_zustand;
    // A handler may have moved the line number anywhere; this keeps the at() below within the
    // script.
    if (z.stopp || z.aktuelleZeile > z.skript.anzahl() || z.aktuelleZeile < 1) {
        beendePass();
        return false;
    }
    if (z.abbruchGewuenscht) {
        status(text(kt::Abgebrochen));
        z.ausgang = Ausgang::Erfolglos;
        // Cleared before beendePass() so that an aborted pass does not write its script changes
        // back. Files already written are still synced.
        z.skriptGeaendert = false;
        beendePass();
        return false;
    }
    nachrichten();

    const QString zeile = z.skript.zeilen.at(z.aktuelleZeile - 1);
    const bool wiederholt = z.ausgefuehrt[std::size_t(z.aktuelleZeile - 1)];
    z.ausgefuehrt[std::size_t(z.aktuelleZeile - 1)] = true;
    // Reaching a new line counts as progress, so the loop time starts again from zero.
    if (!wiederholt)
        z.wiederholtMs = 0;
    const qint64 anfang = m_umgebung.uhrMs();
    const qint64 boxVorher = z.boxMs;
    // Label lines and unknown keywords do nothing but still pass through the counting below.
    if (!saeubere(zeile).startsWith(u':')) {
        Befehlszeile bz{z.aktuelleZeile, zeile, schluesselwort(zeile), operand(zeile)};
        if (const Befehl* befehl = m_befehle.finde(bz.schluesselwort))
            (*befehl)(*this, bz);
    }
    // If a repeated line takes 900 ms and 700 of them were spent in a box, 200 are added.
    if (wiederholt)
        z.wiederholtMs += m_umgebung.uhrMs() - anfang - (z.boxMs - boxVorher);
    ++z.aktuelleZeile;
    if (z.stopp || z.aktuelleZeile > z.skript.anzahl()) {
        beendePass();
        return false;
    }
    return true;
}

void Lauf::durchlaufe()
{
    while (schritt()) {
    }
}

// m_laeuft falls first, so a call of schritt() arriving while a box below waits returns at once. A
// failed write-back of the script only shows a box, whereas a failed sync makes the run
// unsuccessful.
void Lauf::beendePass()
{
    m_laeuft = false;
    if (m_zustand.skriptGeaendert) {
        status(text(kt::SichereSkript));
        const Abbildung ordner = m_umgebung.laufwerke.linuxPfad(m_umgebung.installerVerzeichnis);
        const int fehler =
            ordner.ok() ? schreibeSkriptZurueck(ordner.pfad, m_zustand.skript.zeilen) : ordner.dosFehler();
        if (fehler != 0) {
            m_umgebung.diagnose(QStringLiteral("install.inf: cannot be written: %1")
                                    .arg(QString::fromLocal8Bit(std::strerror(fehler))));
            box(BoxArt::Information, text(kt::SkriptNichtGespeichert1) + QStringLiteral("\r\n\r\n") +
                                         text(kt::SkriptNichtGespeichert2) + QStringLiteral("\r\n\r\n") +
                                         m_umgebung.installerVerzeichnis + QStringLiteral("install.inf"));
        }
    }
    // Only what is on disk is installed: the outcome is told after this.
    if (const int fehler = m_zustand.schreibspur.sichere(); fehler != 0) {
        m_umgebung.diagnose(QStringLiteral("the installed files cannot be written to disk: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(fehler))));
        m_zustand.ausgang = Ausgang::Erfolglos;
    }
    // Drops the run's hold on the libraries before the hooks run, so a hook cannot reach them
    // through m_zustand.
    m_zustand.bibliotheken.reset();
    // A hook must not add to this list, because that could invalidate the iteration.
    for (auto& ende : m_zustand.amPassende)
        ende();
    m_zustand.amPassende.clear();
}

} // namespace installer
