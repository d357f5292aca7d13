#pragma once
// A medium for the dialog's tests: a temporary folder as drive A: holding
// Install.inf (written as Windows-1252 with CR LF), and drive C: with its
// WINDOWS and WINDOWS\SYSTEM folders.

#include "install/lauf/lauf.h"

#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QTemporaryDir>

namespace installer::test {

class Testmedium {
public:
    Testmedium()
    {
        QDir(m_ordner.path()).mkpath(QStringLiteral("A"));
        QDir(m_ordner.path()).mkpath(QStringLiteral("C/WINDOWS/SYSTEM"));
    }

    QString medium() const { return m_ordner.filePath(QStringLiteral("A")); }
    QString laufwerkC() const { return m_ordner.filePath(QStringLiteral("C")); }

    void skript(const QStringList& zeilen) const
    {
        QFile datei(medium() + QStringLiteral("/Install.inf"));
        datei.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QStringEncoder ansi("windows-1252");
        for (const QString& zeile : zeilen) {
            datei.write(ansi(zeile));
            datei.write("\r\n");
        }
    }

    Umgebung umgebung() const
    {
        Umgebung u;
        u.laufwerke.setzeLaufwerk(u'A', medium());
        u.laufwerke.setzeLaufwerk(u'C', laufwerkC());
        u.installerVerzeichnis = QStringLiteral("A:\\");
        u.windowsVerzeichnis = QStringLiteral("C:\\WINDOWS");
        u.startverzeichnis = QStringLiteral("A:\\");
        u.diagnose = [](const QString&) {};
        return u;
    }

private:
    QTemporaryDir m_ordner;
};

} // namespace installer::test
