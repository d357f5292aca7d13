/*
 * Reads the exercise catalogue and the files it names, and turns them into lists for display. The
 * group scan settles which catalogue file is used; later lookups build a numbered key and read it
 * through one shared profile object, set up anew for each entry. Whole texts go through a cache
 * checked against the file's stamp, while names of descriptions and pictures are first resolved to
 * existing files in the data folder.
 */
#include "exercises/katalog.h"

#include "exercises/datenpfad.h"
#include "platform/atomicfile.h"
#include "platform/userfiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace uebung {

namespace {
const QString kKatalogName = QStringLiteral("UEBUNG.INI");
constexpr int kMaxZeile = 255;
constexpr int kMaxNummer = 99; // two-digit keys: Data01..Data99, Info01..Info99
// A description is a page of text; a stray huge file must not stall the dialog.
constexpr qint64 kMaxDateiGroesse = 4 * 1024 * 1024;

// LF, CR and CR LF each end one line. Blank lines in between are kept, but a final line end adds
// none: "a\r\n\nb\n" gives "a", "" and "b".
QStringList zerlegeInZeilen(QByteArray bytes)
{
    const qsizetype ende = bytes.indexOf('\x1a'); // byte 26 ends a text file
    if (ende >= 0)
        bytes.truncate(ende);
    const QString text = platform::decodeText(bytes);
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    while (anfang < n) {
        qsizetype i = anfang;
        while (i < n && text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r'))
            ++i;
        QString zeile = text.mid(anfang, i - anfang);
        // The rest of an overlong line is dropped, not wrapped: 300 characters become 255, or 254
        // if the cut would split a pair.
        if (zeile.size() > kMaxZeile) {
            // Never leave half of a surrogate pair behind.
            qsizetype laenge = kMaxZeile;
            if (zeile.at(laenge - 1).isHighSurrogate())
                --laenge;
            zeile.truncate(laenge);
        }
        zeilen.append(zeile);
        if (i < n && text.at(i) == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        anfang = i + 1;
    }
    return zeilen;
}

// The name between '[' and the first ']' (or the line's end), without the
// blanks a hand edit leaves around it, so it is the section the profile
// store finds.
QString gruppenNameAusKopf(const QString& zeile)
{
    // "[ Augen ] alt" and "[Augen" both give "Augen".
    QString name = zeile.mid(1);
    const qsizetype zu = name.indexOf(QLatin1Char(']'));
    if (zu >= 0)
        name.truncate(zu);
    return name.trimmed();
}
} // namespace

// m_profile is built from the member m_datenVerzeichnis because the parameter has already been
// moved from. This relies on m_datenVerzeichnis being declared before m_profile in the class.
UebungsKatalog::UebungsKatalog(platform::ProfileStore& store, QString datenVerzeichnis, KatalogOrt ort)
    : m_datenVerzeichnis(std::move(datenVerzeichnis)), m_profile(store, m_datenVerzeichnis), m_ort(std::move(ort))
{
    // With a trailing slash, absolutePath() would return the data folder itself instead of its
    // parent: "/x/data/" would give "/x/data", not "/x". A lone "/" is kept.
    while (m_datenVerzeichnis.size() > 1 && m_datenVerzeichnis.endsWith(QLatin1Char('/')))
        m_datenVerzeichnis.chop(1);
    m_programmVerzeichnis = QFileInfo(m_datenVerzeichnis).absolutePath();
}

QString UebungsKatalog::katalogPfad() const
{
    return datenpfad::zielDatei(m_programmVerzeichnis, kKatalogName);
}

// Names the place beside the program, even where a user's own copy would also have been accepted.
QString UebungsKatalog::fehlendMeldung() const
{
    return QStringLiteral("Datei ") + katalogPfad() +
           QStringLiteral(" nicht gefunden! Fataler Fehler: keine Übungen installiert!");
}

QString UebungsKatalog::keineBeschreibung()
{
    return QStringLiteral(">>>Keine Beschreibung gefunden<<<");
}

// On false, zeilen is left untouched and an older cached text of an unreadable file is forgotten.
// A text whose stamp still counts as recent is delivered but not cached, so the next call reads
// the file again.
bool UebungsKatalog::zeilenAusDatei(const QString& pfad, QStringList& zeilen)
{
    if (pfad.isEmpty())
        return false;
    const auto it = m_texte.constFind(pfad);
    if (it != m_texte.constEnd() && platform::regularFileStamp(pfad) == it->stempel) {
        zeilen = it->zeilen;
        return true;
    }
    // The stamp comes from the opened file, so it belongs to what is read; a
    // pipe or a device put in the file's place is refused without a stall.
    const platform::ReadResult gelesen = platform::readWholeFile(pfad, kMaxDateiGroesse);
    if (!gelesen.ok) {
        m_texte.remove(pfad);
        return false;
    }
    zeilen = zerlegeInZeilen(gelesen.bytes);
    const platform::FileStamp stempel = gelesen.stamp;
    if (stempel.recent())
        m_texte.remove(pfad);
    else
        m_texte.insert(pfad, GelesenerText{stempel, zeilen});
    return true;
}

// Sets m_katalogPfad even when no catalogue is found, so later lookups still have a path to ask.
// Only lines with '[' in the first column count as groups, and repeated names stay in the list.
GruppenScan UebungsKatalog::scanneGruppen()
{
    GruppenScan scan;
    QStringList zeilen;
    const QString pfad = vorhandenerKatalog();
    m_katalogPfad = pfad.isEmpty() ? m_programmVerzeichnis + QLatin1Char('/') + kKatalogName : pfad;
    if (!zeilenAusDatei(pfad, zeilen))
        return scan;
    scan.katalogGefunden = true;
    for (const QString& zeile : std::as_const(zeilen)) {
        if (zeile.startsWith(QLatin1Char('[')))
            scan.gruppen.append(gruppenNameAusKopf(zeile));
    }
    return scan;
}

// A user's own copy is looked for only if the program folder is not writable, and is used only if
// catalogueFileFor() settles on it. Otherwise the file beside the program is taken, or an empty
// string returned if there is none.
QString UebungsKatalog::vorhandenerKatalog()
{
    const bool beschreibbar = m_ort.programmOrdnerBeschreibbar;
    const QString eigenerOrdner = platform::userFilesFolder(m_programmVerzeichnis, false, m_ort.configHome);
    // Looked for anew at each scan: a copy the user puts there counts at the
    // next opening of the exercise dialog.
    const QString eigener =
        beschreibbar ? QString() : m_ordner.vorhandeneDateien(eigenerOrdner, {kKatalogName}).value(0);
    const QString gewaehlt = platform::catalogueFileFor(m_programmVerzeichnis, beschreibbar, m_ort.configHome,
                                                        QFileInfo(eigener).fileName(), !eigener.isEmpty());
    // Both paths are cleaned first, so a different spelling of the same path does not reject the
    // user's copy.
    if (!eigener.isEmpty() && QDir::cleanPath(gewaehlt) == QDir::cleanPath(eigener))
        return eigener;
    return m_ordner.vorhandeneDateien(m_programmVerzeichnis, {kKatalogName}).value(0);
}

const QString& UebungsKatalog::katalogDatei()
{
    // Where the catalogue lies is settled by the group scan; its content is
    // still read afresh on every lookup.
    if (m_katalogPfad.isEmpty())
        m_katalogPfad = katalogPfad();
    return m_katalogPfad;
}

// The returned reference is the one shared m_profile, and the next call points it at another
// entry. Read the value before asking for another key.
TProfile& UebungsKatalog::eintrag(const QString& gruppe, const QString& key)
{
    m_profile.setFileName(katalogDatei());
    m_profile.setSection(gruppe);
    m_profile.setDefaultText(QString());
    m_profile.setEntry(key);
    return m_profile;
}

QString UebungsKatalog::lookup(const QString& gruppe, const QString& key)
{
    return eintrag(gruppe, key).getText();
}

// Exercise 7 with "TXT" gives "Data07TXT". Only two digits survive, so nr has to stay within
// 1..99.
QString UebungsKatalog::dataSchluessel(int nr, QLatin1StringView suffix)
{
    return nummerAnhaengen(QStringLiteral("Data"), static_cast<quint16>(nr), 2) + suffix;
}

int UebungsKatalog::anzahl(const QString& gruppe)
{
    // Keys stop at Data99; a count past it would wrap onto earlier exercises.
    return std::clamp(eintrag(gruppe, QStringLiteral("Anzahl")).getValue(), 0, kMaxNummer);
}

QString UebungsKatalog::gruppenName(const QString& gruppe)
{
    return lookup(gruppe, QStringLiteral("Name"));
}

// The first empty entry ends the notes: with Info01 and Info03 but no Info02, only the first is
// returned. A blank line therefore has to be written as "." in the catalogue.
QStringList UebungsKatalog::gruppenInfo(const QString& gruppe)
{
    QStringList zeilen;
    for (int i = 1; i <= kMaxNummer; ++i) {
        const QString text = lookup(gruppe, nummerAnhaengen(QStringLiteral("Info"), static_cast<quint16>(i), 2));
        if (text.isEmpty())
            break;
        zeilen.append(text == QLatin1String(".") ? QStringLiteral(" ") : text);
    }
    return zeilen;
}

QString UebungsKatalog::titel(const QString& gruppe, int nr)
{
    return lookup(gruppe, dataSchluessel(nr, QLatin1StringView("Titel")));
}

QStringList UebungsKatalog::beschreibung(const QString& gruppe, int nr)
{
    const QString name = lookup(gruppe, dataSchluessel(nr, QLatin1StringView("TXT")));
    if (name.isEmpty())
        return {};
    // value(0) is empty if nothing was found, and zeilenAusDatei() refuses an empty path, so a
    // missing file and an unreadable one both lead to the notice.
    const QString pfad = m_ordner.vorhandeneDateien(m_datenVerzeichnis, {name}).value(0);
    QStringList zeilen;
    if (!zeilenAusDatei(pfad, zeilen))
        return {keineBeschreibung()};
    return zeilen;
}

QString UebungsKatalog::bilderListe(const QString& gruppe, int nr)
{
    return lookup(gruppe, dataSchluessel(nr, QLatin1StringView("BMP")));
}

QStringList UebungsKatalog::bildNamen(const QString& gruppe, int nr)
{
    return bilderListe(gruppe, nr).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Names without a file drop out, so positions can differ from bildNamen(): if the middle one of
// three pictures is missing, the third moves to second place.
QStringList UebungsKatalog::bilder(const QString& gruppe, int nr)
{
    QStringList dateien = bildNamen(gruppe, nr);
    for (QString& name : dateien)
        name += QStringLiteral(".bmp");
    QStringList pfade = m_ordner.vorhandeneDateien(m_datenVerzeichnis, dateien);
    pfade.removeAll(QString());
    return pfade;
}

// Without the check a blank name would turn into a search for ".bmp".
QString UebungsKatalog::bildPfad(const QString& name)
{
    if (name.trimmed().isEmpty())
        return {};
    return m_ordner.vorhandeneDateien(m_datenVerzeichnis, {name + QStringLiteral(".bmp")}).value(0);
}

QString UebungsKatalog::tabBeschriftung(const QString& gruppe)
{
    return QLatin1Char(' ') + gruppe + QLatin1Char(' ');
}

// Undoes tabBeschriftung(). At most one blank goes from each side, so blanks belonging to the name
// itself survive.
QString UebungsKatalog::gruppenSektion(const QString& beschriftung)
{
    QString s = beschriftung;
    if (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    if (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// Ten zeros are put in front and the last stellen digits kept: 7 with two places gives "07", but
// 123 gives "23", losing its leading digit. The clamp keeps the width within the padding.
QString UebungsKatalog::nummerAnhaengen(const QString& prefix, quint16 nummer, int stellen)
{
    stellen = std::clamp(stellen, 0, 10);
    const QString ziffern = QStringLiteral("0000000000") + QString::number(nummer);
    return prefix + ziffern.right(stellen);
}

// Repeated blanks do not count as names: in "a  b", n = 2 gives "b" and n = 3 an empty string.
QString UebungsKatalog::bildName(const QString& liste, int n)
{
    if (n < 1)
        return {};
    const QStringList namen = liste.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return n <= namen.size() ? namen.at(n - 1) : QString();
}

} // namespace uebung
