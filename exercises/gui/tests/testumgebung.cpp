/*
 * Builds a temporary program folder for a test and wires the settings, fakes and generator into
 * one context that the dialogs receive. The catalogue goes into the folder itself, descriptions
 * and pictures into its data subfolder. Tests write these files first and then build a dialog on
 * the context.
 */
#include "testumgebung.h"

#include "exercises/tests/testdateien.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

using namespace monitor;

Testumgebung::Testumgebung(quint32 seed)
    : zufall(seed), kontext{einstellungen, eventAktiv, QString(), QString(), hilfe, meldungen, zufall}
{
    SetzeStandardwerte(einstellungen);
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    // The paths are filled in here and not in the initialiser list, because m_dir is declared
    // after kontext and does not exist yet while kontext is being built.
    kontext.datenVerzeichnis = daten();
    kontext.hilfeDatei = m_dir.path() + QStringLiteral("/ZEB_LOHA.HLP");
}

void Testumgebung::schreibeKatalog(const QString& inhalt) const
{
    ::schreibeDatei(programm() + QStringLiteral("/UEBUNG.INI"), inhalt.toUtf8());
}

void Testumgebung::schreibeDatei(const QString& name, const QByteArray& inhalt) const
{
    ::schreibeDatei(daten() + QLatin1Char('/') + name, inhalt);
}

void Testumgebung::schreibeBild(const QString& name, const QColor& farbe, QSize groesse) const
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(farbe);
    if (!bild.save(daten() + QLatin1Char('/') + name + QStringLiteral(".bmp"), "BMP"))
        qFatal("cannot write the picture");
}

void Testumgebung::schreibeGruppen(int gruppen, int anzahl) const
{
    QString ini;
    for (int g = 0; g < gruppen; ++g) {
        ini += QStringLiteral("[G%1]\r\nName=Gruppe %1\r\nAnzahl=%2\r\n").arg(g).arg(anzahl);
        for (int n = 1; n <= anzahl; ++n)
            ini += QStringLiteral("Data%1Titel=G%2-%3\r\n").arg(n, 2, 10, QLatin1Char('0')).arg(g).arg(n);
    }
    schreibeKatalog(ini);
}

QColor bildFarbe(QWidget* dialog)
{
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("IUebung"));
    if (!label || label->pixmap().isNull())
        return QColor();
    // One pixel is enough to tell pictures apart, since schreibeBild fills the whole picture with
    // a single colour.
    return label->pixmap().toImage().pixelColor(0, 0);
}
