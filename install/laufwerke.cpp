#include "laufwerke.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <dirent.h>
#include <sys/stat.h>

namespace installer {

namespace {

QChar buchstabeVon(QChar c)
{
    return c.toUpper();
}

bool liegtIn(const QString& pfad, const QString& wurzel)
{
    return pfad == wurzel || pfad.startsWith(wurzel == QLatin1String("/") ? wurzel : wurzel + u'/');
}

struct Eintrag {
    QString name; // empty: none matches
    bool verweis = false; // a symbolic link, whose target the escape test must judge
};

// The existing entry of `ordner` that matches `name` case-blind: the exact
// spelling first, then the first in byte order. One lstat for the usual
// exact hit; only a miss reads the folder, straight from the system, as a
// COPY into a growing folder asks this for every file.
Eintrag passenderEintrag(const QString& ordner, const QString& name)
{
    const QByteArray ordnerRoh = QFile::encodeName(ordner);
    struct stat st {};
    if (::lstat(QByteArray(ordnerRoh + '/' + QFile::encodeName(name)).constData(), &st) == 0)
        return {name, S_ISLNK(st.st_mode)};
    DIR* d = ::opendir(ordnerRoh.constData());
    if (!d)
        return {};
    Eintrag bester;
    QByteArray besterRoh;
    unsigned char besterTyp = DT_UNKNOWN;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray roh(e->d_name);
        if (roh == "." || roh == "..")
            continue;
        const QString kandidat = QFile::decodeName(roh);
        if (kandidat.compare(name, Qt::CaseInsensitive) != 0 || (!besterRoh.isEmpty() && !(roh < besterRoh)))
            continue;
        bester.name = kandidat;
        besterRoh = roh;
        besterTyp = e->d_type;
    }
    ::closedir(d);
    if (besterRoh.isEmpty())
        return {};
    if (besterTyp == DT_UNKNOWN)
        bester.verweis = ::lstat(QByteArray(ordnerRoh + '/' + besterRoh).constData(), &st) == 0 && S_ISLNK(st.st_mode);
    else
        bester.verweis = besterTyp == DT_LNK;
    return bester;
}

// Where an existing entry really leads; for a dangling link, its target
// cleaned, so that a create through it is judged too.
QString ziel(const QString& pfad)
{
    const QFileInfo info(pfad);
    const QString kanonisch = info.canonicalFilePath();
    if (!kanonisch.isEmpty())
        return kanonisch;
    if (info.isSymLink())
        return QDir::cleanPath(info.symLinkTarget());
    return QDir::cleanPath(pfad);
}

} // namespace

int Abbildung::dosFehler() const
{
    switch (fehler) {
    case Abbildungsfehler::Keiner: return 0;
    case Abbildungsfehler::KeinLaufwerk: return 15;
    case Abbildungsfehler::UngueltigerPfad: return 3;
    case Abbildungsfehler::Ausbruch: return 5;
    }
    return 0;
}

void Laufwerke::setzeLaufwerk(QChar buchstabe, const QString& ordner)
{
    const QFileInfo info(ordner);
    QString pfad = info.canonicalFilePath();
    if (pfad.isEmpty())
        pfad = QDir::cleanPath(info.absoluteFilePath());
    m_ordner.insert(buchstabeVon(buchstabe), pfad);
}

bool Laufwerke::hatLaufwerk(QChar buchstabe) const
{
    return m_ordner.contains(buchstabeVon(buchstabe));
}

QString Laufwerke::ordner(QChar buchstabe) const
{
    return m_ordner.value(buchstabeVon(buchstabe));
}

Abbildung Laufwerke::linuxPfad(const QString& dosPfad) const
{
    if (dosPfad.size() < 2 || dosPfad.at(1) != u':' || !dosPfad.at(0).isLetter() || dosPfad.at(0).unicode() > 127)
        return {{}, Abbildungsfehler::KeinLaufwerk};
    const QString wurzel = ordner(dosPfad.at(0));
    if (wurzel.isEmpty())
        return {{}, Abbildungsfehler::KeinLaufwerk};

    QString rest = dosPfad.mid(2);
    rest.replace(u'/', u'\\');
    if (rest.contains(u':') || rest.contains(QChar(0)))
        return {{}, Abbildungsfehler::UngueltigerPfad};

    QStringList teile;
    for (const QString& teil : rest.split(u'\\', Qt::SkipEmptyParts)) {
        if (teil == QLatin1String("."))
            continue;
        if (teil == QLatin1String("..")) {
            if (!teile.isEmpty())
                teile.removeLast();
            continue;
        }
        teile.append(teil);
    }

    QString pfad = wurzel;
    bool vorhanden = true;
    // Only a symbolic link can lead out: an entry that is none lies where
    // its folder lies, and every folder on the way has been judged already.
    for (const QString& teil : teile) {
        const Eintrag eintrag = vorhanden ? passenderEintrag(pfad, teil) : Eintrag{};
        vorhanden = !eintrag.name.isEmpty();
        pfad += (pfad.endsWith(u'/') ? QString() : QStringLiteral("/")) + (vorhanden ? eintrag.name : teil);
        if (eintrag.verweis && !liegtIn(ziel(pfad), wurzel))
            return {{}, Abbildungsfehler::Ausbruch};
    }
    return {pfad, Abbildungsfehler::Keiner};
}

std::optional<QString> Laufwerke::dosPfad(const QString& linuxPfad) const
{
    // Resolve the deepest existing part, keep the rest as written.
    QString vorhanden = QDir::cleanPath(QFileInfo(linuxPfad).absoluteFilePath());
    QString anhang;
    while (!QFileInfo::exists(vorhanden) && vorhanden != QLatin1String("/")) {
        const qsizetype schnitt = vorhanden.lastIndexOf(u'/');
        anhang.prepend(vorhanden.mid(schnitt));
        vorhanden = schnitt > 0 ? vorhanden.left(schnitt) : QStringLiteral("/");
    }
    QString pfad = QFileInfo(vorhanden).canonicalFilePath();
    if (pfad.isEmpty())
        pfad = vorhanden;
    pfad = QDir::cleanPath(pfad + anhang);

    QChar bester;
    qsizetype laenge = -1;
    for (auto it = m_ordner.constBegin(); it != m_ordner.constEnd(); ++it) {
        if (liegtIn(pfad, it.value()) && it.value().size() > laenge) {
            bester = it.key();
            laenge = it.value().size();
        }
    }
    if (laenge < 0)
        return std::nullopt;
    QString rest = pfad.mid(laenge);
    if (rest.startsWith(u'/'))
        rest.remove(0, 1);
    rest.replace(u'/', u'\\');
    return QString(bester) + QStringLiteral(":\\") + rest;
}

Laufwerke richteLaufwerkeEin(const Laufwerksvorgaben& vorgaben)
{
    Laufwerke laufwerke;
    for (auto it = vorgaben.ausdruecklich.constBegin(); it != vorgaben.ausdruecklich.constEnd(); ++it)
        laufwerke.setzeLaufwerk(it.key(), it.value());

    if (!laufwerke.hatLaufwerk(u'C')) {
        QString daten = vorgaben.datenOrdner;
        if (daten.isEmpty())
            daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zeb-install");
        const QString c = daten + QStringLiteral("/C");
        QDir().mkpath(c + QStringLiteral("/WINDOWS/SYSTEM"));
        laufwerke.setzeLaufwerk(u'C', c);
    }
    if (!vorgaben.installerOrdner.isEmpty() && !laufwerke.dosPfad(vorgaben.installerOrdner)) {
        // The medium on A: as a floppy would be; where A: is taken, the
        // first free letter from B on.
        for (char16_t b = u'A'; b <= u'Z'; ++b) {
            if (!laufwerke.hatLaufwerk(QChar(b))) {
                laufwerke.setzeLaufwerk(QChar(b), vorgaben.installerOrdner);
                break;
            }
        }
    }
    return laufwerke;
}

} // namespace installer
