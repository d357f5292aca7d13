// The header pass: the directives that set up the installer's window,
// applied from line 1 up to #ENDINIT.
#include "install/lauf/lauf.h"

#include "install/texte/kerntexte.h"

namespace installer {

namespace {

// Turns the two-character sequences \n and \N typed in the script into real CR LF pairs. A capital
// N counts too, so "Eins\NZwei" becomes two lines.
QString mitZeilenumbruechen(QString text)
{
    text.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    text.replace(QLatin1String("\\N"), QLatin1String("\r\n"));
    return text;
}

// Writes farbe only on success, so the caller's value survives a refusal. One to eight digits are
// accepted, which fits 32 bits: "FF8000" gives 16744448.
bool leseHexFarbe(const QString& wert, quint32& farbe)
{
    if (wert.isEmpty() || wert.size() > 8)
        return false;
    bool ok = false;
    const uint zahl = wert.toUInt(&ok, 16);
    // toUInt with base 16 would also take a sign, a 0x prefix or lower-case letters. This loop
    // refuses them, so callers upper-case the value first.
    for (const QChar c : wert) {
        if (!c.isDigit() && !(c >= u'A' && c <= u'F'))
            return false;
    }
    if (!ok)
        return false;
    farbe = zahl;
    return true;
}

// The comparison is exact, so element must already be upper-case. The pointer leads into kopf and
// is null for an unknown name.
Farbe* farbeNamens(Kopfdaten& kopf, const QString& element)
{
    if (element == QLatin1String("DIALOGBACK"))
        return &kopf.dialogHintergrund;
    if (element == QLatin1String("DIALOGTEXT"))
        return &kopf.dialogText;
    if (element == QLatin1String("EDITBACK"))
        return &kopf.editHintergrund;
    if (element == QLatin1String("EDITTEXT"))
        return &kopf.editText;
    if (element == QLatin1String("TITEL"))
        return &kopf.titelFarbe;
    if (element == QLatin1String("SUBTITEL"))
        return &kopf.untertitelFarbe;
    if (element == QLatin1String("INFO"))
        return &kopf.infoFarbe;
    return nullptr;
}

} // namespace

// Starts from fresh defaults each time, so calling it again does not mix two readings. The
// reference returned is to m_kopf, which the next call overwrites. Boxes take their caption
// language from m_kopf, so one shown before #LANGUAGE still uses the default language.
const Kopfdaten& Lauf::kopfpass()
{
    m_kopf = Kopfdaten{};
    m_kopf.zielverzeichnis = m_umgebung.windowsVerzeichnis;

    const Abbildung ordner = m_umgebung.laufwerke.linuxPfad(m_umgebung.installerVerzeichnis);
    // A directory the drive map refuses gives an empty script: the loop is skipped and the
    // defaults stand.
    const Skript skript = ordner.ok() ? leseSkript(ordner.pfad) : Skript{};
    for (const QString& zeile : skript.zeilen) {
        const QString wort = schluesselwort(zeile);
        if (!wort.startsWith(u'#'))
            continue;
        const QString o = operand(zeile);
        qint32 zahl = 0;
        if (wort == QLatin1String("#ENDINIT")) {
            break;
        } else if (wort == QLatin1String("#ICONIZE")) {
            ui().minimiereAndereFenster();
        } else if (wort == QLatin1String("#DEFAULTDIR")) {
            // The Windows directory carries no trailing backslash, so "{#}\APP" becomes
            // "C:\WINDOWS\APP".
            QString ziel = operand(saubereGross(zeile));
            ziel.replace(QLatin1String("{#}"), m_umgebung.windowsVerzeichnis);
            m_kopf.zielverzeichnis = reduziereBackslashes(ziel);
        } else if (wort == QLatin1String("#TITEL")) {
            m_kopf.titel = o;
        } else if (wort == QLatin1String("#LANGUAGE")) {
            const QString wert = saeubere(o);
            // Only the first character decides. Other values leave the language as it was.
            if (wert.startsWith(u'0'))
                m_kopf.sprache = 0;
            else if (wert.startsWith(u'1'))
                m_kopf.sprache = 1;
        } else if (wort == QLatin1String("#SUBTITEL")) {
            m_kopf.untertitel = mitZeilenumbruechen(o);
        } else if (wort == QLatin1String("#INFO")) {
            m_kopf.info = mitZeilenumbruechen(o);
        } else if (wort == QLatin1String("#DELAY")) {
            if (leseZahl(saeubere(o), zahl) && zahl > 0)
                ui().warteSekunden(zahl);
        } else if (wort == QLatin1String("#POSX")) {
            if (leseZahl(saeubere(o), zahl))
                m_kopf.posX = zahl;
        } else if (wort == QLatin1String("#POSY")) {
            if (leseZahl(saeubere(o), zahl))
                m_kopf.posY = zahl;
        } else if (wort == QLatin1String("#METAFILE")) {
            // An empty path tells the UI that there is no picture.
            const Abbildung bild = m_umgebung.laufwerke.linuxPfad(m_umgebung.installerVerzeichnis + o);
            // The name is appended directly because the constructor ended the directory with a
            // backslash. Without the test on o, an empty operand would pass the directory itself
            // as the picture.
            ui().ladeBildDatei(bild.ok() && !o.isEmpty() ? bild.pfad : QString());
        } else if (wort == QLatin1String("#DIALOG")) {
            m_kopf.vorlage = saubereGross(o);
        } else if (wort == QLatin1String("#METAFILEHANDLE")) {
            ui().ladeBildRessource(saubereGross(o));
        } else if (wort == QLatin1String("#COLOR")) {
            const QString element = saubereGross(feld(o, u',', 0));
            const QString wert = saubereGross(feld(o, u',', 1));
            quint32 farbe = 0;
            // The value is checked before the element, so a bad number shows a box even for an
            // unknown element, while a good number for an unknown element is dropped silently.
            if (!leseHexFarbe(wert, farbe))
                box(BoxArt::Information, QStringLiteral("Hex: >") + wert + u'<');
            else if (Farbe* ziel = farbeNamens(m_kopf, element))
                ziel->wert = farbe;
        } else if (wort == QLatin1String("#DRAW")) {
            ui().zeichneHintergrund();
        }
    }
    return m_kopf;
}

} // namespace installer
