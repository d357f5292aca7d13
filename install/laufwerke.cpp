#include "laufwerke.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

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

// The existing entry of `ordner` that matches `name` case-blind: the exact
// spelling first, then the first in byte order.
QString passenderEintrag(const QString& ordner, const QString& name)
{
    if (QFileInfo::exists(ordner + u'/' + name) || QFileInfo(ordner + u'/' + name).isSymLink())
        return name;
    QStringList treffer;
    const QStringList eintraege =
        QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : eintraege) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            treffer.append(e);
    }
    if (treffer.isEmpty())
        return {};
    return *std::min_element(treffer.begin(), treffer.end(), [](const QString& a, const QString& b) {
        return QFile::encodeName(a) < QFile::encodeName(b);
    });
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
    for (const QString& teil : teile) {
        const QString eintrag = vorhanden ? passenderEintrag(pfad, teil) : QString();
        vorhanden = !eintrag.isEmpty();
        pfad += (pfad.endsWith(u'/') ? QString() : QStringLiteral("/")) + (vorhanden ? eintrag : teil);
        if (vorhanden && !liegtIn(ziel(pfad), wurzel))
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
