/*
 * Maps groups and items to files in the user's data and configuration folders, and writes and
 * deletes them there. File names are derived from the group name and the title alone, so no index
 * is kept: creating and deleting compute the same paths again. Writes go through schreibe and
 * deletions through entferneEigene or entferneSymbole, which test the mark in a file already
 * there. A group has to exist before an item can be added. Failures leave a reason in m_fehler,
 * while a picture that could not be taken only leaves a note in m_hinweis.
 */
#include "install/menue/programmgruppen.h"

#include "install/menue/symbolbild.h"

#include "platform/atomicfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace installer {
namespace {

const QString kMarke = QStringLiteral("X-ZEB-Installer=true");
// The same mark as a PNG text chunk.
constexpr QByteArrayView kMarkenSchluessel = "X-ZEB-Installer";
constexpr QByteArrayView kMarkenWert = "true";
// Far above any icon file; a larger one is no picture for a menu.
constexpr qint64 kSymbolDateiMax = 8 << 20;

QString basisOrdner(const char* variable, const QString& vorgabeUnterHome)
{
    const QString wert = qEnvironmentVariable(variable);
    // The base directory rules ignore relative paths.
    if (!wert.isEmpty() && QDir::isAbsolutePath(wert))
        return QDir::cleanPath(wert);
    return QDir::cleanPath(QDir::homePath() + u'/' + vorgabeUnterHome);
}

// A file name part: letters and digits kept (lower-cased), every other run
// of characters one hyphen. Names that differ only in other characters would
// meet on one file, so a short digest of the name, compared case-blind as
// Program Manager compares group and item names, follows.
QString dateiname(const QString& name)
{
    // Only ASCII letters and digits pass, so an umlaut becomes a hyphen just as a dot does.
    // "Z.E.B. - Lockerhand" comes out as "z-e-b-lockerhand", and the digest follows after another
    // hyphen.
    QString teil;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            teil += c;
        else if (u >= 'A' && u <= 'Z')
            teil += QChar(char16_t(u + 32));
        else if (!teil.endsWith(u'-'))
            teil += u'-';
    }
    while (teil.startsWith(u'-'))
        teil.remove(0, 1);
    while (teil.endsWith(u'-'))
        teil.chop(1);
    // Upper-casing before hashing gives "Spiele" and "SPIELE" one file. The 8 hex digits are 32
    // bits of the digest; a change to this computation would lose track of files already on disk.
    const QByteArray digest =
        QCryptographicHash::hash(name.toUpper().toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return (teil.isEmpty() ? QString() : teil + u'-') + QString::fromLatin1(digest);
}

QString gruppenKennung(const QString& gruppe)
{
    // Also serves as the menu's name and, after "X-", as the category. It can do so unescaped
    // because dateiname leaves only a-z, 0-9 and hyphens.
    return QStringLiteral("zeb-") + dateiname(gruppe);
}

// The item's files (desktop entry, pictures) are named by this.
QString eintragKennung(const QString& gruppe, const QString& titel)
{
    return gruppenKennung(gruppe) + u'-' + dateiname(titel);
}

// Characters that force an argument into double quotes. '%' is not among them, since execWert
// doubles it whether or not the argument is quoted.
bool istReserviert(QChar c)
{
    return QStringView(u" \t\n\"'\\><~|&;$*?#()`").contains(c);
}

// Compares whole lines, trimmed, so a title that merely contains the mark, as in
// "Name=X-ZEB-Installer=true", does not make a file count as ours.
bool hatZeile(const QString& pfad, const QByteArray& gesucht)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    return std::any_of(zeilen.cbegin(), zeilen.cend(), [&](const QByteArray& z) { return z.trimmed() == gesucht; });
}

// Whether the entry's Categories line lists the category.
bool inKategorie(const QString& pfad, const QByteArray& kategorie)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    return std::any_of(zeilen.cbegin(), zeilen.cend(), [&](const QByteArray& z) {
        // 11 is the length of "Categories=". Splitting at ';' compares entire categories, so one
        // that only begins like the wanted one does not match.
        return z.startsWith("Categories=") && z.mid(11).trimmed().split(';').contains(kategorie);
    });
}

// Desktop entries carry the key, the XML merge file carries it as a comment,
// pictures as a text chunk.
bool traegtMarke(const QString& pfad)
{
    if (pfad.endsWith(QStringLiteral(".png"))) {
        const platform::ReadResult r = platform::readWholeFile(pfad, kSymbolDateiMax);
        return r.ok && pngTraegtText(r.bytes, kMarkenSchluessel, kMarkenWert);
    }
    const QByteArray marke = kMarke.toUtf8();
    return hatZeile(pfad, marke) || hatZeile(pfad, "<!-- " + marke + " -->");
}

} // namespace

XdgOrdner xdgOrdnerAusUmgebung()
{
    return {basisOrdner("XDG_DATA_HOME", QStringLiteral(".local/share")),
            basisOrdner("XDG_CONFIG_HOME", QStringLiteral(".config"))};
}

Programmgruppen::Programmgruppen(XdgOrdner ordner) : m_ordner(std::move(ordner)) {}

bool Programmgruppen::erreichbar() const
{
    if (m_ordner.daten.isEmpty() || !QDir().mkpath(m_ordner.daten))
        return false;
    // A real file, not the permission bits: the test must hold for whatever
    // user the file system checks.
    QTemporaryFile probe(m_ordner.daten + QStringLiteral("/.zeb-probe-XXXXXX"));
    return probe.open();
}

QString Programmgruppen::verzeichnisDatei(const QString& gruppe) const
{
    return m_ordner.daten + QStringLiteral("/desktop-directories/") + gruppenKennung(gruppe) +
           QStringLiteral(".directory");
}

QString Programmgruppen::menueDatei(const QString& gruppe) const
{
    return m_ordner.konfiguration + QStringLiteral("/menus/applications-merged/") + gruppenKennung(gruppe) +
           QStringLiteral(".menu");
}

QString Programmgruppen::eintragDatei(const QString& gruppe, const QString& titel) const
{
    return m_ordner.daten + QStringLiteral("/applications/") + eintragKennung(gruppe, titel) +
           QStringLiteral(".desktop");
}

QString Programmgruppen::symbolDatei(const QString& gruppe, const QString& titel, int breite, int hoehe) const
{
    return m_ordner.daten + QStringLiteral("/icons/hicolor/%1x%2/apps/").arg(breite).arg(hoehe) +
           eintragKennung(gruppe, titel) + QStringLiteral(".png");
}

bool Programmgruppen::scheitere(const QString& grund)
{
    // The reason stays until a later failure replaces it, and a success does not generally reset
    // it, so fehler() is meaningful only right after a false result.
    m_fehler = grund;
    return false;
}

bool Programmgruppen::schreibe(const QString& pfad, const QByteArray& inhalt)
{
    // The mark is tested before anything is created or written, so a foreign file under the same
    // name keeps its content. One that cannot be read counts as foreign.
    if (QFileInfo::exists(pfad) && !traegtMarke(pfad))
        return scheitere(pfad + QStringLiteral(": exists and was not written by this installer"));
    if (!QDir().mkpath(QFileInfo(pfad).path()))
        return scheitere(pfad + QStringLiteral(": cannot create its folder"));
    const platform::AtomicWriteResult r = platform::writeFileAtomically(pfad, inhalt);
    if (!r.ok)
        return scheitere(pfad + QStringLiteral(": ") + platform::systemErrorText(r.error));
    return true;
}

bool Programmgruppen::entferneEigene(const QString& pfad)
{
    // A missing file counts as removed, so gruppeLoeschen gets through even where the merge file
    // is already gone.
    if (!QFileInfo::exists(pfad))
        return true;
    if (!traegtMarke(pfad))
        return scheitere(pfad + QStringLiteral(": not written by this installer, kept"));
    if (!QFile::remove(pfad))
        return scheitere(pfad + QStringLiteral(": cannot be removed"));
    return true;
}

QString Programmgruppen::zeichenkettenWert(const QString& text)
{
    QString wert;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            wert += QStringLiteral("\\\\");
            break;
        case u'\n':
            wert += QStringLiteral("\\n");
            break;
        case u'\t':
            wert += QStringLiteral("\\t");
            break;
        case u'\r':
            wert += QStringLiteral("\\r");
            break;
        default:
            wert += c;
        }
    }
    if (wert.startsWith(u' '))
        wert.replace(0, 1, QStringLiteral("\\s"));
    return wert;
}

QString Programmgruppen::execWert(const QStringList& befehl)
{
    if (befehl.isEmpty() || befehl.first().contains(u'='))
        return {};
    QStringList teile;
    for (const QString& argument : befehl) {
        QString a = argument;
        a.replace(u'%', QStringLiteral("%%"));
        // An empty argument has to be quoted too, or it would vanish from the line: the arguments
        // /opt/x, 50% a and an empty one become /opt/x "50%% a" "".
        if (!a.isEmpty() && std::none_of(a.cbegin(), a.cend(), istReserviert)) {
            teile.append(a);
            continue;
        }
        QString gequotet = QStringLiteral("\"");
        for (const QChar c : a) {
            // These four keep a special meaning inside double quotes, so a$b becomes "a\$b".
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                gequotet += u'\\';
            gequotet += c;
        }
        teile.append(gequotet + u'"');
    }
    return teile.join(u' ');
}

bool Programmgruppen::gruppeVorhanden(const QString& gruppe) const
{
    return QFileInfo::exists(verzeichnisDatei(gruppe));
}

bool Programmgruppen::gruppeAnlegen(const QString& gruppe)
{
    if (gruppe.trimmed().isEmpty())
        return scheitere(QStringLiteral("a group needs a name"));
    const QString kennung = gruppenKennung(gruppe);
    // For a group of ours that exists, both files are written again under the same names and its
    // items are not touched. If the merge file fails, the directory file written before it
    // remains.
    const QString inhalt =
        QStringLiteral("[Desktop Entry]\nType=Directory\nName=") + zeichenkettenWert(gruppe) + u'\n' + kMarke + u'\n';
    if (!schreibe(verzeichnisDatei(gruppe), inhalt.toUtf8()))
        return false;

    QByteArray menue;
    QXmlStreamWriter xml(&menue);
    // Needed for more than looks: it puts the comment with the mark on a line of its own, and
    // hatZeile compares whole lines.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">"));
    xml.writeComment(QStringLiteral(" ") + kMarke + QStringLiteral(" "));
    xml.writeStartElement(QStringLiteral("Menu"));
    xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("Applications"));
    xml.writeStartElement(QStringLiteral("Menu"));
    xml.writeTextElement(QStringLiteral("Name"), kennung);
    xml.writeTextElement(QStringLiteral("Directory"), kennung + QStringLiteral(".directory"));
    xml.writeStartElement(QStringLiteral("Include"));
    // Has to match the category that eintragAnlegen writes and gruppeLoeschen looks for; otherwise
    // the items would not show up in the group.
    xml.writeTextElement(QStringLiteral("Category"), QStringLiteral("X-") + kennung);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return schreibe(menueDatei(gruppe), menue);
}

bool Programmgruppen::eintragAnlegen(const QString& gruppe, const Programmeintrag& eintrag)
{
    m_hinweis.clear();
    if (!gruppeVorhanden(gruppe))
        return scheitere(QStringLiteral("no group \"") + gruppe + u'"');
    const QString exec = execWert(eintrag.befehl);
    if (exec.isEmpty())
        return scheitere(QStringLiteral("no program path an Exec line can carry"));
    if (eintrag.titel.trimmed().isEmpty())
        return scheitere(QStringLiteral("an item needs a title"));
    // The Exec value is escaped twice, first as a command line in execWert, then as a string of
    // the file, so "a\$b" is stored as "a\\$b". Path= takes only the second step, as it is no
    // command line.
    QString inhalt = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + zeichenkettenWert(eintrag.titel) +
                     QStringLiteral("\nExec=") + zeichenkettenWert(exec) + u'\n';
    if (!eintrag.arbeitsverzeichnis.isEmpty())
        inhalt += QStringLiteral("Path=") + zeichenkettenWert(eintrag.arbeitsverzeichnis) + u'\n';
    // The picture is written before the entry because Icon= needs its final path, which depends on
    // the size found in the picture. Without a picture the line is left out and the item is still
    // made.
    const QString symbol = eintrag.symbolQuelle.isEmpty() ? QString() : schreibeSymbol(gruppe, eintrag);
    if (!symbol.isEmpty())
        inhalt += QStringLiteral("Icon=") + zeichenkettenWert(symbol) + u'\n';
    // A main category, so that menus that do not read the merge file still
    // file it under a section of their own; ours places it in the group.
    inhalt += QStringLiteral("Terminal=false\nCategories=Utility;X-") + gruppenKennung(gruppe) + QStringLiteral(";\n") +
              kMarke + u'\n';
    const QString datei = eintragDatei(gruppe, eintrag.titel);
    const bool ok = schreibe(datei, inhalt.toUtf8());
    // Pictures of an earlier size go; where no entry of ours names the new
    // one, it goes too.
    entferneSymbole(eintragKennung(gruppe, eintrag.titel), ok || traegtMarke(datei) ? symbol : QString());
    return ok;
}

QString Programmgruppen::schreibeSymbol(const QString& gruppe, const Programmeintrag& eintrag)
{
    // Not a pipe or a device: the guarded read refuses them without blocking.
    const platform::ReadResult quelle = platform::readWholeFile(eintrag.symbolQuelle, kSymbolDateiMax + 1);
    if (!quelle.ok) {
        m_hinweis = eintrag.symbolQuelle + QStringLiteral(": ") +
                    (quelle.exists ? platform::systemErrorText(quelle.error) : QStringLiteral("no such file")) +
                    QStringLiteral("; the item has no picture");
        return {};
    }
    const std::optional<Symbolbild> bild =
        quelle.bytes.size() > kSymbolDateiMax ? std::nullopt : leseSymbolbild(quelle.bytes);
    if (!bild) {
        m_hinweis = eintrag.symbolQuelle + QStringLiteral(": no icon or PNG picture; the item has none");
        return {};
    }
    const QString ziel = symbolDatei(gruppe, eintrag.titel, bild->breite, bild->hoehe);
    // The mark goes into the PNG itself; without it the next schreibe would refuse to replace the
    // picture and entferneSymbole would leave it behind.
    if (!schreibe(ziel, alsPng(*bild, kMarkenSchluessel, kMarkenWert))) {
        // schreibe has set m_fehler, but the item itself can still succeed, so the reason moves to
        // the note.
        m_hinweis = m_fehler + QStringLiteral("; the item has no picture");
        m_fehler.clear();
        return {};
    }
    return ziel;
}

void Programmgruppen::entferneSymbole(const QString& kennung, const QString& ausser)
{
    const QString name = kennung + QStringLiteral(".png");
    const QDir thema(m_ordner.daten + QStringLiteral("/icons/hicolor"));
    // The size is part of the path, so a 48x48 picture does not overwrite an earlier 32x32 one;
    // each size folder has to be searched.
    for (const QString& groesse : thema.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString pfad = thema.filePath(groesse + QStringLiteral("/apps/") + name);
        // The comparison is on text, so this path and the one from symbolDatei have to be built
        // alike, or the picture just written would be deleted. With an empty `ausser` no picture
        // of ours is spared.
        if (pfad != ausser && QFileInfo(pfad).isFile() && traegtMarke(pfad))
            QFile::remove(pfad);
    }
}

bool Programmgruppen::eintragLoeschen(const QString& gruppe, const QString& titel)
{
    const QString pfad = eintragDatei(gruppe, titel);
    if (!QFileInfo::exists(pfad))
        return scheitere(QStringLiteral("no item \"") + titel + QStringLiteral("\" in \"") + gruppe + u'"');
    // The entry goes first; where it is kept, its pictures stay too, since it may still name them.
    if (!entferneEigene(pfad))
        return false;
    entferneSymbole(eintragKennung(gruppe, titel));
    return true;
}

bool Programmgruppen::gruppeLoeschen(const QString& gruppe)
{
    if (!gruppeVorhanden(gruppe))
        return scheitere(QStringLiteral("no group \"") + gruppe + u'"');
    // Tested before the loop, so that a group whose directory file is not ours loses no items.
    if (!traegtMarke(verzeichnisDatei(gruppe)))
        return scheitere(verzeichnisDatei(gruppe) + QStringLiteral(": not written by this installer, kept"));
    const QString praefix = gruppenKennung(gruppe) + u'-';
    QDir anwendungen(m_ordner.daten + QStringLiteral("/applications"));
    bool ok = true;
    const QStringList dateien = anwendungen.entryList({praefix + QStringLiteral("*.desktop")}, QDir::Files);
    // The prefix alone could also catch a group whose name continues this
    // one's; the category names the group exactly.
    const QByteArray kategorie = "X-" + gruppenKennung(gruppe).toUtf8();
    for (const QString& datei : dateien) {
        const QString pfad = anwendungen.filePath(datei);
        if (!traegtMarke(pfad) || !inKategorie(pfad, kategorie))
            continue;
        const bool entfernt = entferneEigene(pfad);
        // Names from dateiname contain no dot, so cutting off ".desktop" gives back the
        // eintragKennung that the pictures are named by.
        if (entfernt)
            entferneSymbole(QFileInfo(datei).completeBaseName());
        // A failure is remembered and the loop still tries the remaining items. Below,
        // entferneEigene stands left of the && for the same reason: both group files are tried
        // even if something failed before, and m_fehler holds the last reason.
        ok = entfernt && ok;
    }
    ok = entferneEigene(menueDatei(gruppe)) && ok;
    return entferneEigene(verzeichnisDatei(gruppe)) && ok;
}

} // namespace installer
