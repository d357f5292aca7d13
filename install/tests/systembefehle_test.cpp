// The system commands as the command pass carries them out, on a fake of
// the desktop services: what they start, show and ask for, the startup
// file they write, the boxes they show and when the run goes on.

#include "install/lauf.h"
#include "install/systemdienste.h"
#include "install/tests/testoberflaeche.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/fsuid.h>
#include <unistd.h>

using namespace installer;

namespace {

class FakeSystemdienste final : public Systemdienste {
public:
    Programmstart starte(const QStringList& argv, const QString& ordner) override {
        gestartet.append(argv);
        arbeitsordner = ordner;
        if (startfehler)
            return {-1, startfehler};
        return {4711, 0};
    }
    bool laeuft(qint64) override { return ++laeuftGefragt < laeuftBis; }
    bool wartetAufFenster() const override { return fensterWarten; }
    bool hatSichtbaresFenster(qint64 pid) override {
        EXPECT_EQ(pid, 4711);
        ++fensterGefragt;
        return fensterGefragt >= fensterAb && fensterGefragt < fensterBis;
    }
    void zeige(const QString& name, Anzeigeart art) override { gezeigt.append({name, art}); }
    void minimiereAndere() override { ++minimiert; }
    bool beendeSitzung(int code, const std::function<void()>& vorbereiten) override {
        sitzungsende.append(code);
        vorbereiten();
        return sitzungAngenommen;
    }
    qint64 millisekunden() override { return uhr; }
    void schlafe(int ms) override { uhr += ms; }

    QList<QStringList> gestartet;
    QString arbeitsordner;
    int startfehler = 0;
    bool fensterWarten = true;
    int fensterAb = 1 << 30; // the n-th look finds the window ...
    int fensterBis = 1 << 30; // ... and this one no longer
    int fensterGefragt = 0;
    int laeuftBis = 1;
    int laeuftGefragt = 0;
    QList<std::pair<QString, Anzeigeart>> gezeigt;
    int minimiert = 0;
    QList<int> sitzungsende;
    bool sitzungAngenommen = false;
    qint64 uhr = 0;
};

// The test UI, plus whether the run gave up its refusal of the session end.
class Oberflaeche_ final : public Oberflaeche {
public:
    bool zeigeBox(BoxArt a, const QString& t, const QString& x) override { return ui.zeigeBox(a, t, x); }
    void zeigeStatus(const QString& t) override { ui.zeigeStatus(t); }
    void piep() override { ui.piep(); }
    bool verarbeiteNachrichten() override { return ui.verarbeiteNachrichten(); }
    void ladeBildDatei(const QString& p) override { ui.ladeBildDatei(p); }
    void ladeBildRessource(const QString& n) override { ui.ladeBildRessource(n); }
    void zeichneHintergrund() override { ui.zeichneHintergrund(); }
    void minimiereAndereFenster() override { ui.minimiereAndereFenster(); }
    void warteSekunden(int s) override { ui.warteSekunden(s); }
    void erlaubeSitzungsende() override { ++sitzungsendeErlaubt; }
    test::TestOberflaeche ui;
    int sitzungsendeErlaubt = 0;
};

class Systembefehle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tmp.isValid());
        for (const char* d : {"A", "C/WINDOWS/SYSTEM", "C/ZEB", "data", "config"})
            ASSERT_TRUE(QDir().mkpath(m_tmp.filePath(d)));
        m_altDaten = qgetenv("XDG_DATA_HOME");
        m_altKonfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", m_tmp.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath("config").toUtf8());
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", m_altDaten);
        qputenv("XDG_CONFIG_HOME", m_altKonfig);
    }

    // Runs the script (CR LF lines) from A:\ into C:\ZEB\.
    void lauf(const QByteArray& skript, bool mitLaufwerkC = true) {
        QFile f(m_tmp.filePath("A/Install.inf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(skript);
        f.close();
        Umgebung u;
        u.laufwerke.setzeLaufwerk(u'A', m_tmp.filePath("A"));
        if (mitLaufwerkC)
            u.laufwerke.setzeLaufwerk(u'C', m_tmp.filePath("C"));
        u.installerVerzeichnis = "A:\\";
        u.windowsVerzeichnis = "C:\\WINDOWS";
        u.oberflaeche = &m_ui;
        u.system = &m_system;
        u.diagnose = [this](const QString& t) { m_diagnosen.append(t); };
        Lauf l(std::move(u));
        l.kopfpass();
        QString quelle = "A:\\";
        QString ziel = mitLaufwerkC ? "C:\\ZEB\\" : "A:\\";
        ASSERT_TRUE(l.starte(quelle, ziel));
        l.durchlaufe();
        m_ausgang = l.ausgang();
    }
    QByteArray lies(const char* pfad) {
        QFile f(m_tmp.filePath(pfad));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::vector<test::Ereignis> boxen() const { return m_ui.ui.boxen(); }

    QTemporaryDir m_tmp;
    QByteArray m_altDaten, m_altKonfig;
    Oberflaeche_ m_ui;
    FakeSystemdienste m_system;
    QStringList m_diagnosen;
    Ausgang m_ausgang = Ausgang::Erfolglos;
};

// --- PATH and SETVAR ------------------------------------------------------

TEST_F(Systembefehle, PfadUndVariableInDerStartdatei) {
    const struct {
        const char* name;
        QByteArray vorher; // nullptr: no file
        QByteArray skript;
        QByteArray nachher;
        QStringList status;
    } faelle[] = {
        {"no file: created with CR LF", {}, "PATH=c:\\zeb\\\r\n", "Path=C:\\ZEB\r\n", {"Path: C:\\ZEB"}},
        {"empty operand: the current target without its backslash", {}, "PATH=\r\n",
         "Path=C:\\ZEB\r\n", {"Path: C:\\ZEB"}},
        {"without closing backslash the last letter goes", {}, "PATH=C:\\ZEB\r\n", "Path=C:\\ZE\r\n",
         {"Path: C:\\ZE"}},
        {"Windows-1252 text of other lines stays byte for byte",
         "REM f\xFCr H\xE4nde\r\nPATH=C:\\DOS\r\n", "PATH=C:\\ZEB\\\r\n",
         "REM f\xFCr H\xE4nde\r\nPATH=C:\\DOS;C:\\ZEB\r\n", {"Path: C:\\ZEB"}},
        {"SETVAR takes the rest of the line after the first =", "PATH=C:\\DOS\r\n",
         "SETVAR=temp = c:\\temp\r\n", "SET TEMP=C:\\TEMP\r\nPATH=C:\\DOS\r\n", {"Set: TEMP=C:\\TEMP"}},
        {"SETVAR of a value already set", "set TEMP=C:\\TEMP\n", "SETVAR=TEMP=C:\\TEMP\r\n",
         "set TEMP=C:\\TEMP\r\n", {"Set: TEMP=C:\\TEMP"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(m_tmp.filePath("C/autoexec.bat"));
        if (!f.vorher.isNull()) {
            QFile a(m_tmp.filePath("C/AUTOEXEC.BAT"));
            ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
            a.write(f.vorher);
        } else {
            QFile::remove(m_tmp.filePath("C/AUTOEXEC.BAT"));
        }
        m_ui.ui.ereignisse.clear();
        lauf(f.skript);
        // An existing file keeps its spelling; a new one is named as the
        // text spells it.
        EXPECT_EQ(lies(f.vorher.isNull() ? "C/autoexec.bat" : "C/AUTOEXEC.BAT"), f.nachher);
        EXPECT_EQ(m_ui.ui.statustexte(), f.status);
        EXPECT_TRUE(boxen().empty());
        EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich);
    }
}

TEST_F(Systembefehle, StartdateiNichtSchreibbar) {
    // No drive C: at all.
    lauf("PATH=C:\\ZEB\\\r\nSETVAR=TEMP=C:\\TEMP\r\n", false);
    ASSERT_EQ(boxen().size(), 2u);
    EXPECT_EQ(boxen()[0].art, test::Ereignis::Art::Box);
    EXPECT_EQ(boxen()[0].box, BoxArt::Information);
    EXPECT_EQ(boxen()[0].text, QString("Die Datei kann nicht unter fol-\r\n\r\n"
                                       "gendem Namen gespeichert werden:\r\n\r\nc:\\autoexec.bat"));
    EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich) << "the run goes on, its outcome unchanged";
}

TEST_F(Systembefehle, UnlesbareStartdateiWirdNichtUeberschrieben) {
    const QByteArray inhalt = "PATH=C:\\DOS\r\n";
    {
        QFile a(m_tmp.filePath("C/AUTOEXEC.BAT"));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(inhalt);
        a.setPermissions(QFile::WriteOwner | QFile::WriteOther);
    }
    // Root reads everything; the file system must check as "nobody" (who
    // may write the folder but not read the file).
    for (const char* ordner : {"", "A", "C"})
        QFile::setPermissions(m_tmp.filePath(ordner), QFile::Permissions(0x7777));
    const bool alsRoot = ::geteuid() == 0;
    if (alsRoot)
        ::setfsuid(65534);
    lauf("PATH=C:\\ZEB\\\r\n");
    if (alsRoot)
        ::setfsuid(0);
    QFile::setPermissions(m_tmp.filePath("C/AUTOEXEC.BAT"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(lies("C/AUTOEXEC.BAT"), inhalt);
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_TRUE(boxen()[0].text.startsWith("Die Datei kann nicht unter fol-"));
}

// --- PROGMANDDE -------------------------------------------------------------

TEST_F(Systembefehle, ProgrammgruppeUndEintrag) {
    QFile p(m_tmp.filePath("C/ZEB/ZEB_LOHA"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("\x7f" "ELF");
    p.setPermissions(p.permissions() | QFile::ExeOwner);
    p.close();
    lauf("PROGMANDDE=[CreateGroup(Z.E.B.)]\r\n"
         "PROGMANDDE=[AddItem({.}ZEB_LOHA.EXE,\"Z.E.B. - Lockerhand\")]\r\n");
    EXPECT_TRUE(boxen().empty());
    EXPECT_TRUE(m_diagnosen.isEmpty()) << m_diagnosen.join('\n').toStdString();
    const QStringList eintraege = QDir(m_tmp.filePath("data/applications")).entryList(QDir::Files);
    ASSERT_EQ(eintraege.size(), 1);
    QFile e(m_tmp.filePath("data/applications/" + eintraege.first()));
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    const QByteArray inhalt = e.readAll();
    EXPECT_TRUE(inhalt.contains("\nName=Z.E.B. - Lockerhand\n")) << inhalt.constData();
    const QString exec = QDir(m_tmp.filePath("C/ZEB")).canonicalPath() + "/ZEB_LOHA";
    EXPECT_TRUE(inhalt.contains("\nExec=" + exec.toUtf8() + "\n")) << inhalt.constData();
}

TEST_F(Systembefehle, KeinProgrammManager) {
    const struct {
        const char* name;
        QByteArray skript;
        QString titel;
        QString text;
    } faelle[] = {
        {"German, also with the message switch off",
         "RESETBOX\r\nPROGMANDDE=[CreateGroup(G)]\r\n", "Fehler",
         "Keine DDE-Verbindung zum Program Manager möglich."},
        {"English", "#LANGUAGE=1\r\nPROGMANDDE=[CreateGroup(G)]\r\n", "Error",
         "No DDE-Link to Program Manager possible."},
    };
    // The data folder is a file: nothing can be written there.
    QFile blockiert(m_tmp.filePath("blockiert"));
    ASSERT_TRUE(blockiert.open(QIODevice::WriteOnly));
    blockiert.close();
    qputenv("XDG_DATA_HOME", m_tmp.filePath("blockiert").toUtf8());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_ui.ui.ereignisse.clear();
        lauf(f.skript);
        ASSERT_EQ(boxen().size(), 1u);
        EXPECT_EQ(boxen()[0].box, BoxArt::AnderesSymbol);
        EXPECT_EQ(boxen()[0].titel, f.titel);
        EXPECT_EQ(boxen()[0].text, f.text);
        EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich);
    }
}

// --- EXEC and EXECWAIT ------------------------------------------------------

TEST_F(Systembefehle, ProgrammstartMitEigenemArgv) {
    QFile p(m_tmp.filePath("C/WINDOWS/SYSTEM/TOOL"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.setPermissions(p.permissions() | QFile::ExeOwner);
    p.close();
    m_system.fensterAb = 1;
    m_system.fensterBis = 2;
    lauf("EXEC=1,tool.exe /x C:\\ZEB\\Datei.txt \"zwei Worte\" $HOME;rm\r\n");
    ASSERT_EQ(m_system.gestartet.size(), 1);
    const QString c = QDir(m_tmp.filePath("C")).canonicalPath();
    EXPECT_EQ(m_system.gestartet.first(),
              QStringList({c + "/WINDOWS/SYSTEM/TOOL", "/x", c + "/ZEB/Datei.txt", "zwei Worte",
                           "$HOME;rm"}));
    EXPECT_EQ(m_system.arbeitsordner, c + "/ZEB") << "the current target directory";
    EXPECT_TRUE(boxen().empty());
    EXPECT_EQ(m_ui.ui.piepse(), 0);
}

TEST_F(Systembefehle, StartFehlgeschlagen) {
    const struct {
        const char* name;
        QByteArray skript;
        int startfehler;
        QStringList texte;
    } faelle[] = {
        {"no such program on the drives", "EXEC=1,fehlt.exe /a\r\n", 0,
         {"Kann FEHLT.EXE /Anicht ausführen!"}},
        {"the system refuses the start", "EXECWAIT=1,{.}prog.exe\r\n", EACCES,
         {"Kann C:\\ZEB\\PROG.EXEnicht ausführen!"}},
        {"English", "#LANGUAGE=1\r\nEXEC=1,fehlt\r\n", 0, {"Cannot execute  FEHLT!"}},
        {"message switch off: no box", "RESETBOX\r\nEXEC=1,fehlt.exe\r\n", 0, {}},
    };
    QFile p(m_tmp.filePath("C/ZEB/PROG.EXE"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.close();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_ui.ui.ereignisse.clear();
        m_system.startfehler = f.startfehler;
        lauf(f.skript);
        QStringList texte;
        for (const auto& b : boxen()) {
            EXPECT_EQ(b.box, BoxArt::Fehler);
            texte.append(b.text);
        }
        EXPECT_EQ(texte, f.texte);
        EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich);
        EXPECT_EQ(m_system.fensterGefragt, 0) << "no wait after a failed start";
    }
}

TEST_F(Systembefehle, WartenAufDasFenster) {
    const struct {
        const char* name;
        int fensterAb;
        int fensterBis;
        int piepse;
        qint64 mindestens;
        qint64 hoechstens;
    } faelle[] = {
        // One pause of 50 ms after every look that does not end its loop.
        {"found at once, closed later: no beep", 1, 30, 0, 28 * 50, 28 * 50},
        {"found after a while", 20, 21, 0, 19 * 50, 19 * 50},
        {"never found: 5 s and a beep", 1 << 30, 1 << 30, 1, 5000, 5100},
    };
    QFile p(m_tmp.filePath("C/ZEB/PROG"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.setPermissions(p.permissions() | QFile::ExeOwner);
    p.close();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_ui.ui.ereignisse.clear();
        m_system = FakeSystemdienste{};
        m_system.fensterAb = f.fensterAb;
        m_system.fensterBis = f.fensterBis;
        lauf("EXECWAIT=4,C:\\ZEB\\PROG.EXE\r\n");
        EXPECT_EQ(m_ui.ui.piepse(), f.piepse);
        EXPECT_GE(m_system.uhr, f.mindestens);
        EXPECT_LE(m_system.uhr, f.hoechstens);
    }
}

TEST_F(Systembefehle, StoppWaehrendDesWartensWirktVorDerNaechstenZeile) {
    QFile p(m_tmp.filePath("C/ZEB/PROG"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.setPermissions(p.permissions() | QFile::ExeOwner);
    p.close();
    m_system.fensterAb = 1;
    m_system.fensterBis = 10;
    m_ui.ui.abbruchNachRunden = 5; // within the wait
    lauf("EXEC=1,C:\\ZEB\\PROG\r\nEXEC=1,C:\\ZEB\\PROG\r\n");
    EXPECT_EQ(m_system.gestartet.size(), 1);
    EXPECT_EQ(m_system.fensterGefragt, 10) << "the wait itself goes on";
    EXPECT_EQ(m_ausgang, Ausgang::Erfolglos);
    EXPECT_TRUE(m_ui.ui.statustexte().contains("Installation wurde abgebrochen."));
}

TEST_F(Systembefehle, ImStapelbetriebWartetEsAufDasEndeDesProzesses) {
    QFile p(m_tmp.filePath("C/ZEB/PROG"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.setPermissions(p.permissions() | QFile::ExeOwner);
    p.close();
    m_system.fensterWarten = false;
    m_system.laeuftBis = 7;
    lauf("EXEC=1,C:\\ZEB\\PROG\r\n");
    EXPECT_EQ(m_system.laeuftGefragt, 7);
    EXPECT_EQ(m_system.fensterGefragt, 0);
    EXPECT_EQ(m_ui.ui.piepse(), 0);
}

// --- SHOW, ICONIZE ----------------------------------------------------------

TEST_F(Systembefehle, ZeigenUndMinimieren) {
    lauf("SHOW=2, notepad.exe\r\nSHOW=3,zeb_loha\r\nSHOW=4,X\r\nSHOW=,Y\r\nSHOW=1 2,Z\r\nICONIZE\r\n");
    const QList<std::pair<QString, Anzeigeart>> erwartet = {
        {"NOTEPAD.EXE", Anzeigeart::Maximiert}, {"ZEB_LOHA", Anzeigeart::Minimiert},
        {"X", Anzeigeart::Verborgen},           {"Y", Anzeigeart::Normal},
        {"Z", Anzeigeart::Normal}};
    EXPECT_EQ(m_system.gezeigt, erwartet);
    EXPECT_EQ(m_system.minimiert, 1);
}

// --- EXITWINDOWS ------------------------------------------------------------

TEST_F(Systembefehle, SitzungsendeAbgelehntDerLaufGehtWeiter) {
    lauf("EXITWINDOWS=67\r\nEXITWINDOWS= 66 \r\nEXITWINDOWS=0\r\nPATH=C:\\ZEB\\\r\n");
    EXPECT_EQ(m_system.sitzungsende, QList<int>({67, 66, 0}));
    EXPECT_EQ(m_ui.sitzungsendeErlaubt, 3);
    EXPECT_EQ(lies("C/autoexec.bat"), QByteArray("Path=C:\\ZEB\r\n"));
    EXPECT_TRUE(boxen().empty());
    EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich);
}

TEST_F(Systembefehle, SitzungsendeAngenommenNichtsDanachLaeuft) {
    m_system.sitzungAngenommen = true;
    lauf("EXITWINDOWS=66\r\nPATH=C:\\ZEB\\\r\n");
    EXPECT_EQ(m_system.sitzungsende, QList<int>({66}));
    EXPECT_FALSE(QFileInfo::exists(m_tmp.filePath("C/autoexec.bat")));
}

TEST_F(Systembefehle, SitzungsendeKeineZahl) {
    const struct {
        const char* name;
        QByteArray skript;
        QStringList texte;
    } faelle[] = {
        {"German", "EXITWINDOWS=ABC\r\n", {"Illegaler Operand im Boot-Kommando!"}},
        {"English", "#LANGUAGE=1\r\nEXITWINDOWS=ABC\r\n", {"Illegaler operand in boot-command!"}},
        {"empty", "EXITWINDOWS=\r\n", {"Illegaler Operand im Boot-Kommando!"}},
        {"message switch off", "RESETBOX\r\nEXITWINDOWS=ABC\r\n", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_ui.ui.ereignisse.clear();
        lauf(f.skript);
        QStringList texte;
        for (const auto& b : boxen()) {
            EXPECT_EQ(b.box, BoxArt::Fehler);
            texte.append(b.text);
        }
        EXPECT_EQ(texte, f.texte);
    }
    EXPECT_TRUE(m_system.sitzungsende.isEmpty()) << "nothing is asked for";
    EXPECT_EQ(m_ui.sitzungsendeErlaubt, 0);
}

} // namespace
