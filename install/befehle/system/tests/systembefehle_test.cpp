// The system commands as the command pass carries them out, on a fake of
// the desktop services: what they start, show and ask for, the startup
// file they write, the boxes they show and when the run goes on.

#include "install/lauf/lauf.h"
#include "install/lauf/systemdienste.h"
#include "install/testing/testmedium.h"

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

// Records what the commands ask for and answers from the settings below. Its clock moves only
// through schlafe, so waits of several seconds pass at once and their length can be compared
// exactly.
class FakeSystemdienste final : public Systemdienste {
public:
    // The call is recorded before the failure is decided, so gestartet also lists refused starts.
    // A success hands out the fixed pid 4711, which the window methods expect back.
    Programmstart starte(const QStringList& argv, const QString& ordner) override
    {
        gestartet.append(argv);
        arbeitsordner = ordner;
        if (startfehler)
            return {-1, startfehler};
        return {4711, 0};
    }
    // Counts first, then compares: with laeuftBis = 7 the first six questions are answered yes and
    // the seventh no. The default of 1 means the process has already ended at the first question.
    bool laeuft(qint64) override { return ++laeuftGefragt < laeuftBis; }
    bool wartetAufFenster() const override { return fensterWarten; }
    // One counter serves both loops of warteAufProgramm, the search for the window and the wait
    // for its closing. The window is visible from look fensterAb up to, but not including, look
    // fensterBis.
    bool hatSichtbaresFenster(qint64 pid) override
    {
        EXPECT_EQ(pid, 4711);
        ++fensterGefragt;
        return fensterGefragt >= fensterAb && fensterGefragt < fensterBis;
    }
    // Leaves the visibility alone: even after a request to hide the window, only the count of
    // looks decides when it is gone.
    void zeigeFensterVon(qint64 pid, Anzeigeart art) override
    {
        EXPECT_EQ(pid, 4711);
        fensterArt.append(art);
    }
    void zeige(const QString& name, Anzeigeart art) override { gezeigt.append({name, art}); }
    void minimiereAndere() override { ++minimiert; }
    // Runs the preparation before answering and also when the answer is a refusal, so the
    // permission to end the session is counted in both cases.
    bool beendeSitzung(int code, const std::function<void()>& vorbereiten) override
    {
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
    // With these defaults no window is ever found, and an EXEC that starts its program runs into
    // the time limit. Tests that are not about that limit set both values.
    int fensterAb = 1 << 30;  // the n-th look finds the window ...
    int fensterBis = 1 << 30; // ... and this one no longer
    int fensterGefragt = 0;
    int laeuftBis = 1;
    int laeuftGefragt = 0;
    QList<std::pair<QString, Anzeigeart>> gezeigt;
    QList<Anzeigeart> fensterArt;
    int minimiert = 0;
    QList<int> sitzungsende;
    bool sitzungAngenommen = false;
    qint64 uhr = 0;
};

// Each test gets its own drives and its own XDG folders, so menu entries written by PROGMANDDE
// land in the test's folder and not in the menu of whoever runs the tests.
class Systembefehle : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(m_t.voll("data"));
        m_altDaten = qgetenv("XDG_DATA_HOME");
        m_altKonfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", m_t.voll("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_t.voll("config").toUtf8());
    }
    // The environment belongs to the whole process; without this the next tests would look for
    // their folders in a medium that is gone.
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_altDaten);
        qputenv("XDG_CONFIG_HOME", m_altKonfig);
    }

    // Runs the script from A:\ into C:\ZEB\ with the fake services.
    void lauf(const QString& skript)
    {
        // ASSERT leaves only this helper, not the test that called it. m_ausgang then keeps its
        // earlier value, which is Erfolglos before the first run.
        ASSERT_TRUE(m_t.starte(skript));
        // Has to be in place before the pass: without services EXEC reports a failed start and
        // SHOW and ICONIZE do nothing.
        m_t.lauf().umgebung().system = &m_system;
        m_t.lauf().durchlaufe();
        m_ausgang = m_t.lauf().ausgang();
    }
    QByteArray lies(const char* pfad) { return m_t.lies(pfad); }
    std::vector<test::Ereignis> boxen() const { return m_t.ui.boxen(); }
    // The texts of the boxes shown, each of which must be an error box.
    QStringList fehlerboxen() const
    {
        QStringList texte;
        for (const auto& b : boxen()) {
            EXPECT_EQ(b.box, BoxArt::Fehler);
            texte.append(b.text);
        }
        return texte;
    }
    // The content is never run, since the fake only records the argv; what counts is that the file
    // exists and whether its owner may execute it.
    void programm(const char* pfad, bool ausfuehrbar = true)
    {
        m_t.schreibe(pfad, "#!/bin/sh\n");
        if (ausfuehrbar)
            QFile::setPermissions(m_t.voll(pfad), QFile::permissions(m_t.voll(pfad)) | QFile::ExeOwner);
    }
    // Symbolic links are resolved here, because the expected argv, working folder and Exec line
    // are compared with it as text.
    QString c() const { return QDir(m_t.c).canonicalPath(); }

    test::Testmedium m_t;
    QByteArray m_altDaten, m_altKonfig;
    FakeSystemdienste m_system;
    // Starts as a failure, so a run that never got going cannot pass for a successful one.
    Ausgang m_ausgang = Ausgang::Erfolglos;
};

// --- PATH and SETVAR ------------------------------------------------------

TEST_F(Systembefehle, PfadUndVariableInDerStartdatei)
{
    // The command always takes one character off the end, which is why C:\ZEB without a backslash
    // becomes C:\ZE. For SETVAR only the first '=' separates the command: temp = c:\temp is the
    // whole operand and is cleaned to TEMP=C:\TEMP.
    const struct {
        const char* name;
        QByteArray vorher; // null: no file
        QString skript;
        QByteArray nachher;
        QStringList status;
    } faelle[] = {
        {"no file: created with CR LF", {}, "PATH=c:\\zeb\\", "Path=C:\\ZEB\r\n", {"Path: C:\\ZEB"}},
        {"empty operand: the current target without its backslash", {}, "PATH=", "Path=C:\\ZEB\r\n", {"Path: C:\\ZEB"}},
        {"without closing backslash the last letter goes", {}, "PATH=C:\\ZEB", "Path=C:\\ZE\r\n", {"Path: C:\\ZE"}},
        {"Windows-1252 text of other lines stays byte for byte",
         "REM f\xFCr H\xE4nde\r\nPATH=C:\\DOS\r\n",
         "PATH=C:\\ZEB\\",
         "REM f\xFCr H\xE4nde\r\nPATH=C:\\DOS;C:\\ZEB\r\n",
         {"Path: C:\\ZEB"}},
        {"SETVAR takes the rest of the line after the first =",
         "PATH=C:\\DOS\r\n",
         "SETVAR=temp = c:\\temp",
         "SET TEMP=C:\\TEMP\r\nPATH=C:\\DOS\r\n",
         {"Set: TEMP=C:\\TEMP"}},
        {"SETVAR of a value already set; LF lines come back as CR LF",
         "set TEMP=C:\\TEMP\n",
         "SETVAR=TEMP=C:\\TEMP",
         "set TEMP=C:\\TEMP\r\n",
         {"Set: TEMP=C:\\TEMP"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both spellings go, because the cases share one drive folder: a case without a file
        // creates the lower-case name, the others write the upper-case one.
        QFile::remove(m_t.voll("c/autoexec.bat"));
        QFile::remove(m_t.voll("c/AUTOEXEC.BAT"));
        // Null and empty differ here: a case with {} has no file at all, while an empty text would
        // create an empty one.
        if (!f.vorher.isNull())
            m_t.schreibe("c/AUTOEXEC.BAT", f.vorher);
        // The recorded events would otherwise add up over the cases and the status texts of
        // earlier runs would be compared as well.
        m_t.ui.ereignisse.clear();
        lauf(f.skript);
        // An existing file keeps its spelling; a new one is named as the
        // text spells it.
        EXPECT_EQ(lies(f.vorher.isNull() ? "c/autoexec.bat" : "c/AUTOEXEC.BAT"), f.nachher);
        EXPECT_EQ(m_t.ui.statustexte(), f.status);
        EXPECT_TRUE(boxen().empty());
        EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich);
    }
}

TEST_F(Systembefehle, StartdateiNichtSchreibbar)
{
    // A folder where the file should be.
    QDir().mkpath(m_t.voll("c/autoexec.bat"));
    lauf("PATH=C:\\ZEB\\\nSETVAR=TEMP=C:\\TEMP");
    // One box for each command, since PATH and SETVAR each read and write the file on their own
    // and a failure of the first does not stop the second.
    ASSERT_EQ(boxen().size(), 2u);
    EXPECT_EQ(boxen()[0].box, BoxArt::Information);
    EXPECT_EQ(boxen()[0].text, QString("Die Datei kann nicht unter fol-\r\n\r\n"
                                       "gendem Namen gespeichert werden:\r\n\r\nc:\\autoexec.bat"));
    EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich) << "the run goes on, its outcome unchanged";
    EXPECT_FALSE(m_t.diagnosen.isEmpty()) << "the reason goes to the diagnostics";
}

TEST_F(Systembefehle, UnlesbareStartdateiWirdNichtUeberschrieben)
{
    const QByteArray inhalt = "PATH=C:\\DOS\r\n";
    m_t.schreibe("c/AUTOEXEC.BAT", inhalt);
    m_t.oeffneFuerAlle();
    // Writing stays allowed and only reading is refused. An edit that took the unreadable file for
    // an empty one could therefore go through and would show up as changed content.
    QFile::setPermissions(m_t.voll("c/AUTOEXEC.BAT"), QFile::WriteOwner | QFile::WriteOther);
    {
        // Root reads everything: the file system checks as "nobody", who
        // may write the folder but not read the file.
        testsupport::AsUnprivilegedUser nobody;
        lauf("PATH=C:\\ZEB\\");
    }
    // The test has to read the file itself to compare it, so the right to read comes back once the
    // run is over.
    QFile::setPermissions(m_t.voll("c/AUTOEXEC.BAT"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(lies("c/AUTOEXEC.BAT"), inhalt);
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_TRUE(boxen()[0].text.startsWith("Die Datei kann nicht unter fol-"));
}

// --- PROGMANDDE -------------------------------------------------------------

TEST_F(Systembefehle, ProgrammgruppeUndEintrag)
{
    programm("c/ZEB/ZEB_LOHA");
    // The two commands share no ProgrammManager object, as each call builds its own; the group
    // reaches the second one through the programmgruppe of the run's state. {.} stands for the
    // target directory, and ZEB_LOHA.EXE is found as the file ZEB_LOHA.
    lauf("PROGMANDDE=[CreateGroup(Z.E.B.)]\n"
         "PROGMANDDE=[AddItem({.}ZEB_LOHA.EXE,\"Z.E.B. - Lockerhand\")]");
    EXPECT_TRUE(boxen().empty());
    EXPECT_TRUE(m_t.diagnosen.isEmpty()) << m_t.diagnosen.join('\n').toStdString();
    const QStringList eintraege = QDir(m_t.voll("data/applications")).entryList(QDir::Files);
    ASSERT_EQ(eintraege.size(), 1);
    const QByteArray inhalt = m_t.lies("data/applications/" + eintraege.first());
    // The line ends on both sides make this a match of the whole line, so a longer name or another
    // key ending in Name= does not count.
    EXPECT_TRUE(inhalt.contains("\nName=Z.E.B. - Lockerhand\n")) << inhalt.constData();
    EXPECT_TRUE(inhalt.contains("\nExec=" + c().toUtf8() + "/ZEB/ZEB_LOHA\n")) << inhalt.constData();
}

TEST_F(Systembefehle, ProgrammManagerFehlerNurInDenDiagnosen)
{
    // Both commands fail, the second for want of its closing bracket. A failed command neither
    // shows a box nor changes the outcome.
    lauf("PROGMANDDE=[AddItem(C:\\ZEB\\X)]\nPROGMANDDE=[CreateGroup(G)");
    EXPECT_TRUE(boxen().empty());
    ASSERT_EQ(m_t.diagnosen.size(), 2);
    // The diagnosis carries the number of the script line, 1 for the first command and 2 for the
    // second.
    EXPECT_TRUE(m_t.diagnosen[0].contains(":1: ")) << m_t.diagnosen[0].toStdString();
    EXPECT_TRUE(m_t.diagnosen[1].contains(":2: ")) << m_t.diagnosen[1].toStdString();
    EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich);
}

TEST_F(Systembefehle, KeinProgrammManager)
{
    const struct {
        const char* name;
        QString skript;
        QString titel;
        QString text;
    } faelle[] = {
        {"German, also with the message switch off", "RESETBOX\nPROGMANDDE=[CreateGroup(G)]", "Fehler",
         "Keine DDE-Verbindung zum Program Manager möglich."},
        {"English", "#LANGUAGE=1\nPROGMANDDE=[CreateGroup(G)]", "Error", "No DDE-Link to Program Manager possible."},
    };
    // The data folder is a file: nothing can be written there.
    m_t.schreibe("blockiert", "");
    // Setting it after SetUp is early enough, because each PROGMANDDE builds its menu from the
    // environment anew. TearDown puts the old value back.
    qputenv("XDG_DATA_HOME", m_t.voll("blockiert").toUtf8());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_t.ui.ereignisse.clear();
        lauf(f.skript);
        ASSERT_EQ(boxen().size(), 1u);
        EXPECT_EQ(boxen()[0].box, BoxArt::AnderesSymbol);
        EXPECT_EQ(boxen()[0].titel, f.titel);
        EXPECT_EQ(boxen()[0].text, f.text);
        EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich);
    }
}

// --- EXEC and EXECWAIT ------------------------------------------------------

TEST_F(Systembefehle, ProgrammstartMitEigenemArgv)
{
    programm("c/WINDOWS/SYSTEM/TOOL");
    // Look 1 finds the window and look 2 finds it closed, so the wait ends without a single pause.
    m_system.fensterAb = 1;
    m_system.fensterBis = 2;
    // No shell is involved: $HOME;rm must arrive as one unchanged argument and the quoted words as
    // one without their quotes. The path on drive C is translated, while the switch /x stays as it
    // is.
    lauf("EXEC=1,tool.exe /x C:\\ZEB\\Datei.txt \"zwei Worte\" $HOME;rm");
    ASSERT_EQ(m_system.gestartet.size(), 1);
    EXPECT_EQ(m_system.gestartet.first(),
              QStringList({c() + "/WINDOWS/SYSTEM/TOOL", "/x", c() + "/ZEB/Datei.txt", "zwei Worte", "$HOME;rm"}));
    EXPECT_EQ(m_system.arbeitsordner, c() + "/ZEB") << "the current target directory";
    EXPECT_TRUE(boxen().empty());
    EXPECT_EQ(m_t.ui.piepse(), 0);
}

TEST_F(Systembefehle, StartFehlgeschlagen)
{
    // With startfehler 0 the fake would accept any start, so in those cases the failure comes from
    // baueArgv finding no program, and the error stays at the ENOENT set beforehand.
    const struct {
        const char* name;
        QString skript;
        int startfehler;
        QStringList texte;
    } faelle[] = {
        // The texts as they are: no blank before "nicht".
        {"no such program on the drives", "EXEC=1,fehlt.exe /a", 0, {"Kann FEHLT.EXE /Anicht ausführen!"}},
        {"the system refuses the start", "EXECWAIT=1,{.}prog.exe", EACCES, {"Kann C:\\ZEB\\PROG.EXEnicht ausführen!"}},
        {"English", "#LANGUAGE=1\nEXEC=1,fehlt", 0, {"Cannot execute  FEHLT!"}},
        {"message switch off: no box", "RESETBOX\nEXEC=1,fehlt.exe", 0, {}},
    };
    programm("c/ZEB/PROG.EXE", false);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_t.ui.ereignisse.clear();
        m_system.startfehler = f.startfehler;
        lauf(f.skript);
        EXPECT_EQ(fehlerboxen(), f.texte);
        EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich);
        // The fake is not renewed between the cases, so a zero here covers all the runs so far.
        EXPECT_EQ(m_system.fensterGefragt, 0) << "no wait after a failed start";
    }
}

TEST_F(Systembefehle, WartenAufDasFenster)
{
    // First case: look 1 finds the window, looks 2 to 29 still see it and pause, look 30 ends the
    // wait, which makes 28 pauses. Last case: the limit is passed only by more than 5000 ms, so at
    // exactly 5000 one more pause follows and the beep comes at 5050.
    const struct {
        const char* name;
        int fensterAb;
        int fensterBis;
        int piepse;
        qint64 dauer;
    } faelle[] = {
        // One pause of 50 ms after every look that does not end its loop.
        {"found at once, closed later: no beep", 1, 30, 0, 28 * 50},
        {"found after a while", 20, 21, 0, 19 * 50},
        {"never found (hidden, or ended early): more than 5 s, a beep", 1 << 30, 1 << 30, 1, 5050},
    };
    programm("c/ZEB/PROG");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_t.ui.ereignisse.clear();
        // Sets clock and counters back to zero. The object itself stays the same, so a pointer to
        // it remains valid.
        m_system = FakeSystemdienste{};
        m_system.fensterAb = f.fensterAb;
        m_system.fensterBis = f.fensterBis;
        lauf("EXECWAIT=4,C:\\ZEB\\PROG.EXE");
        EXPECT_EQ(m_t.ui.piepse(), f.piepse);
        EXPECT_EQ(m_system.uhr, f.dauer);
    }
}

TEST_F(Systembefehle, AnzeigeartDesGestartetenProgramms)
{
    // For the normal way zeigeFensterVon is not called at all, hence the empty lists. The others
    // expect exactly one request, made when the window is found and not repeated while waiting for
    // it to close.
    const struct {
        const char* name;
        QString skript;
        QList<Anzeigeart> arten;
    } faelle[] = {
        {"normal: the program's own way", "EXEC=1,C:\\ZEB\\PROG", {}},
        {"any other text: normal", "EXEC=x,C:\\ZEB\\PROG", {}},
        {"2 maximised", "EXEC=2,C:\\ZEB\\PROG", {Anzeigeart::Maximiert}},
        {"3 minimised", "EXECWAIT= 3 ,C:\\ZEB\\PROG", {Anzeigeart::Minimiert}},
        {"4 hidden", "EXEC=4,C:\\ZEB\\PROG", {Anzeigeart::Verborgen}},
    };
    programm("c/ZEB/PROG");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_system = FakeSystemdienste{};
        // Found at look 3, still there at look 4, gone at look 5: both loops of the wait are
        // passed through.
        m_system.fensterAb = 3;
        m_system.fensterBis = 5;
        lauf(f.skript);
        EXPECT_EQ(m_system.fensterArt, f.arten);
    }
}

TEST_F(Systembefehle, StoppWaehrendDesWartensWirktVorDerNaechstenZeile)
{
    programm("c/ZEB/PROG");
    // The wait handles messages nine times, once before look 1 and once after each of looks 2 to
    // 9, which leaves room for the stop in round 5.
    m_system.fensterAb = 1;
    m_system.fensterBis = 10;
    m_t.ui.abbruchNachRunden = 5; // within the wait
    lauf("EXEC=1,C:\\ZEB\\PROG\nEXEC=1,C:\\ZEB\\PROG");
    EXPECT_EQ(m_system.gestartet.size(), 1);
    // Looks 6 to 10 come after the stop: warteAufProgramm does not ask for it, and only the pass
    // does so before the second EXEC.
    EXPECT_EQ(m_system.fensterGefragt, 10) << "the wait itself goes on";
    EXPECT_EQ(m_ausgang, Ausgang::Erfolglos);
    EXPECT_TRUE(m_t.ui.statustexte().contains("Installation wurde abgebrochen."));
}

TEST_F(Systembefehle, ImStapelbetriebWartetEsAufDasEndeDesProzesses)
{
    programm("c/ZEB/PROG");
    m_system.fensterWarten = false;
    m_system.laeuftBis = 7;
    lauf("EXEC=1,C:\\ZEB\\PROG");
    // Six answers that the process still runs, then the one that ends the loop. No window is
    // looked for, so the time limit and its beep do not apply.
    EXPECT_EQ(m_system.laeuftGefragt, 7);
    EXPECT_EQ(m_system.fensterGefragt, 0);
    EXPECT_EQ(m_t.ui.piepse(), 0);
}

// --- SHOW, ICONIZE ----------------------------------------------------------

TEST_F(Systembefehle, ZeigenUndMinimieren)
{
    // The operand is cleaned as a whole before it is split at the comma: the blank before
    // notepad.exe goes, and 1 2 becomes 12, which is none of the known digits and so means normal,
    // as does an empty field.
    lauf("SHOW=2, notepad.exe\nSHOW=3,zeb_loha\nSHOW=4,X\nSHOW=,Y\nSHOW=1 2,Z\nICONIZE");
    const QList<std::pair<QString, Anzeigeart>> erwartet = {{"NOTEPAD.EXE", Anzeigeart::Maximiert},
                                                            {"ZEB_LOHA", Anzeigeart::Minimiert},
                                                            {"X", Anzeigeart::Verborgen},
                                                            {"Y", Anzeigeart::Normal},
                                                            {"Z", Anzeigeart::Normal}};
    EXPECT_EQ(m_system.gezeigt, erwartet);
    EXPECT_EQ(m_system.minimiert, 1);
}

// --- EXITWINDOWS ------------------------------------------------------------

TEST_F(Systembefehle, SitzungsendeAbgelehntDerLaufGehtWeiter)
{
    // The operand is cleaned before it is read as a number, so the blanks around 66 do no harm.
    // The PATH line at the end leaves a file behind as proof that the pass went on after three
    // refusals.
    lauf("EXITWINDOWS=67\nEXITWINDOWS= 66 \nEXITWINDOWS=0\nPATH=C:\\ZEB\\");
    EXPECT_EQ(m_system.sitzungsende, QList<int>({67, 66, 0}));
    EXPECT_EQ(m_t.ui.sitzungsendeErlaubt, 3);
    EXPECT_EQ(lies("c/autoexec.bat"), QByteArray("Path=C:\\ZEB\r\n"));
    EXPECT_TRUE(boxen().empty());
    EXPECT_EQ(m_ausgang, Ausgang::Erfolgreich);
}

TEST_F(Systembefehle, SitzungsendeAngenommenNichtsDanachLaeuft)
{
    // An accepted end sets the stop flag of the run, so the PATH line is not carried out and its
    // file must not appear.
    m_system.sitzungAngenommen = true;
    lauf("EXITWINDOWS=66\nPATH=C:\\ZEB\\");
    EXPECT_EQ(m_system.sitzungsende, QList<int>({66}));
    EXPECT_FALSE(m_t.gibt("c/autoexec.bat"));
}

TEST_F(Systembefehle, SitzungsendeKeineZahl)
{
    // An empty operand is no number either. The message switch suppresses only the box; the
    // command is given up all the same, before the services are asked.
    const struct {
        const char* name;
        QString skript;
        QStringList texte;
    } faelle[] = {
        {"German", "EXITWINDOWS=ABC", {"Illegaler Operand im Boot-Kommando!"}},
        {"English", "#LANGUAGE=1\nEXITWINDOWS=ABC", {"Illegaler operand in boot-command!"}},
        {"empty", "EXITWINDOWS=", {"Illegaler Operand im Boot-Kommando!"}},
        {"message switch off", "RESETBOX\nEXITWINDOWS=ABC", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_t.ui.ereignisse.clear();
        lauf(f.skript);
        EXPECT_EQ(fehlerboxen(), f.texte);
    }
    // Looked at once after the loop, as the fake keeps its records over all four runs.
    EXPECT_TRUE(m_system.sitzungsende.isEmpty()) << "nothing is asked for";
    EXPECT_EQ(m_t.ui.sitzungsendeErlaubt, 0);
}

} // namespace
