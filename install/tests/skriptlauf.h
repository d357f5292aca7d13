#pragma once
// One installer start on private folders for the command tests: drive A:
// holds the medium with the script, drive C: the Windows directory
// C:\WINDOWS with its SYSTEM folder. It runs the header pass and one command
// pass into a destination, recording the UI; it checks nothing itself.

#include "install/lauf.h"
#include "install/tests/testoberflaeche.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace installer::test {

class Skriptlauf {
public:
    explicit Skriptlauf(const QByteArray& skript) {
        QDir(m_ordner.path()).mkpath(QStringLiteral("medium"));
        QDir(m_ordner.path()).mkpath(QStringLiteral("c/WINDOWS/SYSTEM"));
        schreibe(QStringLiteral("medium/Install.inf"), skript);
        Umgebung umgebung;
        umgebung.laufwerke.setzeLaufwerk(u'A', linux(QStringLiteral("medium")));
        umgebung.laufwerke.setzeLaufwerk(u'C', linux(QStringLiteral("c")));
        umgebung.installerVerzeichnis = QStringLiteral("A:\\");
        umgebung.windowsVerzeichnis = QStringLiteral("C:\\WINDOWS");
        umgebung.oberflaeche = &ui;
        umgebung.diagnose = [this](const QString& t) { diagnosen.append(t); };
        m_lauf = std::make_unique<Lauf>(std::move(umgebung));
        m_lauf->kopfpass();
    }

    // The Linux path of a name below the private folder ("c/ZEB/X.TXT").
    QString linux(const QString& relativ) const { return m_ordner.filePath(relativ); }

    void schreibe(const QString& relativ, const QByteArray& inhalt) const {
        QDir(m_ordner.path()).mkpath(QFileInfo(linux(relativ)).path());
        QFile datei(linux(relativ));
        datei.open(QIODevice::WriteOnly | QIODevice::Truncate);
        datei.write(inhalt);
    }

    bool gibt(const QString& relativ) const { return QFile::exists(linux(relativ)); }

    // One command pass into the destination; the outcome, or std::nullopt
    // where the pass did not start.
    std::optional<Ausgang> fahre(QString ziel = QStringLiteral("C:\\ZEB\\")) {
        QString quelle = QStringLiteral("A:\\");
        if (!m_lauf->starte(quelle, ziel))
            return std::nullopt;
        m_lauf->durchlaufe();
        return m_lauf->ausgang();
    }

    Lauf& lauf() { return *m_lauf; }

    TestOberflaeche ui;
    QStringList diagnosen;

private:
    QTemporaryDir m_ordner;
    std::unique_ptr<Lauf> m_lauf;
};

} // namespace installer::test
