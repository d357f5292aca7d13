#pragma once
// A medium for one test: its own temporary folder holding drive A: (the
// installer's directory, with Install.inf) and drive C: (with WINDOWS and
// WINDOWS\SYSTEM), a recording UI and injected free-space and free-memory
// figures. Runs a script text through the header pass and one command pass.

#include "install/lauf/einrichtung.h"
#include "install/lauf/lauf.h"
#include "install/skript/skript.h"
#include "install/testing/testoberflaeche.h"

#include "platform/tests/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace installer::test {

// Bytes without a zero, so that a tail of zeros left by room set aside shows.
inline QByteArray muster(qsizetype laenge)
{
    QByteArray d(laenge, '\0');
    for (qsizetype i = 0; i < laenge; ++i)
        d[i] = char(1 + (i * 7 + i / 4096) % 251);
    return d;
}

class Testmedium {
public:
    Testmedium()
    {
        a = m_tmp.path() + QStringLiteral("/a");
        c = m_tmp.path() + QStringLiteral("/c");
        QDir().mkpath(a);
        QDir().mkpath(c + QStringLiteral("/WINDOWS/SYSTEM"));
    }

    // Writes a file below the temporary folder ("a/X.TXT", "c/WINDOWS/Y").
    void schreibe(const QString& pfad, const QByteArray& inhalt) const
    {
        const QString voll = m_tmp.path() + u'/' + pfad;
        QDir().mkpath(QFileInfo(voll).absolutePath());
        QFile f(voll);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ADD_FAILURE() << "cannot write " << voll.toStdString();
        f.write(inhalt);
    }
    QByteArray lies(const QString& pfad) const
    {
        QFile f(m_tmp.path() + u'/' + pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool gibt(const QString& pfad) const { return QFileInfo::exists(m_tmp.path() + u'/' + pfad); }
    void erwarteDateien(const QStringList& da, const QStringList& weg) const
    {
        for (const QString& d : da)
            EXPECT_TRUE(gibt(d)) << d.toStdString() << " is missing";
        for (const QString& d : weg)
            EXPECT_FALSE(gibt(d)) << d.toStdString() << " is there";
    }
    QString voll(const QString& pfad) const { return m_tmp.path() + u'/' + pfad; }
    // The hidden files (temporary files among them) in a folder below the
    // temporary folder.
    QStringList versteckte(const QString& ordner = QStringLiteral("c/ZEB")) const
    {
        QStringList reste = QDir(voll(ordner)).entryList(QDir::Files | QDir::Hidden | QDir::System);
        reste.removeIf([](const QString& n) { return !n.startsWith(u'.'); });
        return reste;
    }
    // Opens the whole folder to every user, for tests that run their file
    // access as an unprivileged user.
    void oeffneFuerAlle() const
    {
        QFile::setPermissions(m_tmp.path(), QFileDevice::Permissions(0x7777));
        QDirIterator it(m_tmp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFileDevice::Permissions(0x7777));
    }

    // The script as Install.inf in the medium's folder, lines joined with CR LF.
    void skript(const QString& text) const
    {
        QFile f(a + QStringLiteral("/Install.inf"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ADD_FAILURE() << "cannot write the script into " << a.toStdString();
        f.write(nachWindows1252(text).replace("\n", "\r\n"));
    }

    Lauf& neuerLauf()
    {
        Startvorgaben v;
        v.medium = a;
        v.laufwerke = {{u'A', a}, {u'C', c}};
        v.aktuellerOrdner = a;
        Einrichtung e = richteEin(v);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        e.umgebung.oberflaeche = &ui;
        e.umgebung.freierPlatz = [this](const QString& pfad) {
            platzGefragt = pfad;
            return freierPlatz;
        };
        e.umgebung.freierSpeicher = [this] { return freierSpeicher; };
        e.umgebung.diagnose = [this](const QString& t) { diagnosen.append(t); };
        e.umgebung.uhrMs = [this] { return uhrMs; };
        m_lauf = std::make_unique<Lauf>(std::move(e.umgebung));
        return *m_lauf;
    }

    // Header pass, then a start with source A:\ and the given destination.
    // Returns whether a pass is running.
    bool starte(const QString& text, QString ziel = QStringLiteral("C:\\ZEB"))
    {
        skript(text);
        Lauf& l = neuerLauf();
        l.kopfpass();
        QString quelle = QStringLiteral("A:\\");
        return l.starte(quelle, ziel);
    }
    // The same, then the whole pass.
    bool fuehreAus(const QString& text, QString ziel = QStringLiteral("C:\\ZEB"))
    {
        if (!starte(text, std::move(ziel)))
            return false;
        m_lauf->durchlaufe();
        return true;
    }
    Lauf& lauf() { return *m_lauf; }
    bool erfolgreich() const { return m_lauf->ausgang() == Ausgang::Erfolgreich; }
    QStringList boxtexte() const
    {
        QStringList t;
        for (const auto& b : ui.boxen())
            t.append(b.text);
        return t;
    }

    QString a;
    QString c;
    TestOberflaeche ui;
    std::optional<quint64> freierPlatz = quint64(1) << 40;
    std::optional<quint64> freierSpeicher = quint64(1) << 33;
    QString platzGefragt;
    QStringList diagnosen;
    qint64 uhrMs = 0; // the run's clock; it stands unless a test moves it

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<Lauf> m_lauf;
};

} // namespace installer::test
