#include "exercises/datenpfad.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace uebung {

namespace datenpfad {

QString bereinigt(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || n.contains(QChar(u'\0')))
        return {};
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter())
        return {};
    const QStringList teile = n.split(QLatin1Char('/'));
    for (const QString& teil : teile) {
        if (teil == QLatin1String(".."))
            return {};
    }
    return n;
}

namespace {

// Walks the parts of a cleaned name below ordner. Each part is taken as
// written when it exists, else the first entry equal to it without regard to
// case; past the first part not found, the rest is taken as written.
QString gehe(const QString& ordner, const QString& bereinigterName)
{
    QString pfad = ordner;
    bool alleGefunden = true;
    const QStringList teile = bereinigterName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& teil : teile) {
        if (teil == QLatin1String("."))
            continue;
        const QString genau = pfad + QLatin1Char('/') + teil;
        if (!alleGefunden) {
            pfad = genau;
            continue;
        }
        const QFileInfo info(genau);
        // Asking for the type first costs one stat, where exists() asks twice.
        if (info.isFile() || info.isDir()) {
            pfad = genau;
            continue;
        }
        QString treffer;
        const QStringList eintraege =
            QDir(pfad).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& e : eintraege) {
            if (e.compare(teil, Qt::CaseInsensitive) == 0) {
                treffer = e;
                break;
            }
        }
        if (treffer.isEmpty()) {
            alleGefunden = false;
            pfad = genau;
        } else {
            pfad += QLatin1Char('/') + treffer;
        }
    }
    return pfad;
}

} // namespace

QString zielDatei(const QString& ordner, const QString& name)
{
    const QString n = bereinigt(name);
    if (n.isEmpty())
        return {};
    return gehe(ordner, n);
}

} // namespace datenpfad

} // namespace uebung
