#include "testumgebung.h"

#include "exercises/tests/testdateien.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTimer>

Testumgebung::Testumgebung(quint32 seed)
    : zufall(seed),
      kontext{einstellungen, eventAktiv, QString(), QString(), hilfe, meldungen, zufall}
{
    SetzeStandardwerte(einstellungen);
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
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

ModalSkript& ModalSkript::dann(const QString& dialog, Aktion aktion)
{
    m_schritte.push_back({dialog, std::move(aktion)});
    return *this;
}

void ModalSkript::starte()
{
    QTimer::singleShot(0, &m_wache, [this] { pruefe(); });
}

void ModalSkript::pruefe()
{
    if (fertig())
        return;
    QWidget* oben = QApplication::activeModalWidget();
    if (oben && oben->isVisible()) {
        if (m_gesehen.isEmpty() || m_gesehen.last() != oben->objectName())
            m_gesehen << oben->objectName();
        if (oben->objectName() == m_schritte[m_naechster].dialog) {
            Aktion aktion = m_schritte[m_naechster].aktion;
            ++m_naechster;
            m_runden = 0;
            // Acting from a fresh call keeps a nested exec() out of this frame.
            QTimer::singleShot(0, oben, [aktion, oben] { aktion(oben); });
            QTimer::singleShot(5, &m_wache, [this] { pruefe(); });
            return;
        }
    }
    if (++m_runden > 1000) { // about ten seconds
        m_fehler = QStringLiteral("nie erschienen: ") + m_schritte[m_naechster].dialog;
        m_naechster = m_schritte.size();
        while (QWidget* w = QApplication::activeModalWidget())
            w->close(), w->hide();
        return;
    }
    QTimer::singleShot(10, &m_wache, [this] { pruefe(); });
}

void klicke(QWidget* dialog, const char* objectName)
{
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(objectName));
    if (!button)
        qFatal("no button %s", objectName);
    button->click();
}

QColor bildFarbe(QWidget* dialog)
{
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("IUebung"));
    if (!label || label->pixmap().isNull())
        return QColor();
    return label->pixmap().toImage().pixelColor(0, 0);
}
