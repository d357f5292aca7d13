/*
 * Turns a DOS command line into the argument list for starting a Linux program. baueArgv() splits
 * the line into words, looks up the first as a program file and maps those of the others that are
 * full DOS paths; abbilden() maps a single path. Relative names start from the destination
 * directory, and every mapping goes through Laufwerke::linuxPfad().
 */
#include "install/laufwerke/befehlszeile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace installer {
namespace {

// Accepts ASCII letters only, as linuxPfad() does. "C:X" without a backslash counts as well.
bool hatLaufwerk(const QString& pfad)
{
    return pfad.size() >= 2 && pfad.at(1) == u':' && pfad.at(0).isLetter() && pfad.at(0).unicode() < 128;
}

QString verbinde(const QString& verzeichnis, const QString& name)
{
    // A directory may already end in a backslash: "C:\" and "X" first give "C:\\X", then "C:\X".
    QString pfad = verzeichnis + u'\\' + name;
    static const QRegularExpression doppelt(QStringLiteral("\\\\{2,}"));
    return pfad.replace(doppelt, QStringLiteral("\\"));
}

// The program file for a DOS name, with the .EXE fallback.
std::optional<QString> programmDatei(const QString& dosPfad, const Laufwerke& laufwerke)
{
    const Abbildung a = laufwerke.linuxPfad(dosPfad);
    if (!a.ok())
        return std::nullopt;
    if (QFileInfo(a.pfad).isFile())
        return a.pfad;
    // SETUP.EXE may stand for a Linux program named SETUP. Only this second try demands the
    // execute bit; a file under the full name is returned without it.
    if (dosPfad.endsWith(QStringLiteral(".EXE"), Qt::CaseInsensitive)) {
        const Abbildung ohne = laufwerke.linuxPfad(dosPfad.chopped(4));
        const QFileInfo info(ohne.pfad);
        if (ohne.ok() && info.isFile() && info.isExecutable())
            return ohne.pfad;
    }
    return std::nullopt;
}

} // namespace

QStringList zerlegeBefehlszeile(const QString& zeile)
{
    QStringList woerter;
    QString wort;
    bool imWort = false;
    bool inAnfuehrung = false;
    for (const QChar c : zeile) {
        if (c == u'"') {
            inAnfuehrung = !inAnfuehrung;
            // A quote opens a word even if nothing follows, so "" yields an empty argument. Quotes
            // may also sit inside a word: a"b c"d becomes ab cd.
            imWort = true;
        } else if (!inAnfuehrung && (c == u' ' || c == u'\t')) {
            if (imWort)
                woerter.append(wort);
            wort.clear();
            imWort = false;
        } else {
            wort += c;
            imWort = true;
        }
    }
    if (imWort)
        woerter.append(wort);
    return woerter;
}

QString abbilden(const QString& dosPfad, const Programmsuche& suche)
{
    QString pfad = dosPfad;
    if (!hatLaufwerk(pfad))
        pfad = pfad.startsWith(u'\\') ? suche.zielverzeichnis.left(2) + pfad : verbinde(suche.zielverzeichnis, pfad);
    const Abbildung a = suche.laufwerke.linuxPfad(pfad);
    return a.ok() ? a.pfad : QString();
}

std::optional<QStringList> baueArgv(const QString& befehlszeile, const Programmsuche& suche)
{
    const QStringList woerter = zerlegeBefehlszeile(befehlszeile);
    if (woerter.isEmpty())
        return std::nullopt;
    const QString& programm = woerter.first();

    std::optional<QString> datei;
    if (hatLaufwerk(programm)) {
        datei = programmDatei(programm, suche.laufwerke);
        // A missing file on a mapped drive still gets its mapped path: the
        // start then fails with the system's own reason.
        if (!datei) {
            const Abbildung a = suche.laufwerke.linuxPfad(programm);
            if (!a.ok())
                return std::nullopt;
            datei = a.pfad;
        }
    } else if (programm.startsWith(u'\\')) {
        datei = programmDatei(suche.zielverzeichnis.left(2) + programm, suche.laufwerke);
    } else {
        // The order decides: a program in the destination hides one of the same name in the
        // Windows directory or its SYSTEM folder.
        for (const QString& verzeichnis : {suche.zielverzeichnis, suche.windowsVerzeichnis,
                                           verbinde(suche.windowsVerzeichnis, QStringLiteral("SYSTEM"))}) {
            datei = programmDatei(verbinde(verzeichnis, programm), suche.laufwerke);
            if (datei)
                break;
        }
    }
    if (!datei)
        return std::nullopt;

    QStringList argv{*datei};
    for (qsizetype i = 1; i < woerter.size(); ++i) {
        const QString& wort = woerter.at(i);
        // "C:" and "C:X" stay as written, as does a path behind a switch, such as /D=C:\X.
        const bool dosPfad = wort.size() >= 3 && hatLaufwerk(wort) && wort.at(2) == u'\\';
        const Abbildung a = dosPfad ? suche.laufwerke.linuxPfad(wort) : Abbildung{};
        argv.append(dosPfad && a.ok() ? a.pfad : wort);
    }
    return argv;
}

} // namespace installer
