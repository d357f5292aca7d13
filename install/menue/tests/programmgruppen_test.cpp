// Program Manager's groups and items as desktop menu files: what is
// written, that the desktop's own tools accept it, and that nothing of
// anyone else is ever replaced or removed.

#include "install/laufwerke/laufwerke.h"
#include "install/menue/programmgruppen.h"
#include "install/menue/programmmanager.h"

#include "install/menue/tests/symboldateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace installer;

namespace {

// A missing or unreadable file reads as empty, so a check that the content contains something
// fails instead of crashing.
QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders, so tests can put files where the menu has not written yet. A failed
// ASSERT leaves only this helper; it is recorded, but the calling test runs on.
void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// desktop-file-validate's verdict; its output names what it objects to, be
// it only a hint.
std::pair<int, QString> pruefe(const QString& pfad)
{
    // Both output channels are merged, because callers require the output to be empty and a hint
    // on either one must count.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("desktop-file-validate"), {pfad});
    // Also false when the tool could not be started, so a machine without it gives -1 and a failed
    // test rather than a silent pass.
    if (!p.waitForFinished(30000))
        return {-1, QStringLiteral("desktop-file-validate did not finish")};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

class Programmgruppen_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The two folders are only named here, not created: the code under test has to make them.
        // Each test gets its own temporary folder, which goes away with the fixture.
        m_xdg = {m_tmp.filePath("data"), m_tmp.filePath("config")};
    }
    QTemporaryDir m_tmp;
    XdgOrdner m_xdg;
};

TEST_F(Programmgruppen_, GruppeUndEintragAlsDateienDesMenues)
{
    // The group comes first and the entry is then filed under the group's name. The three path
    // functions used below must name the files these two calls wrote.
    Programmgruppen menue(m_xdg);
    ASSERT_TRUE(menue.gruppeAnlegen("Z.E.B. - Lockerhand")) << menue.fehler().toStdString();
    Programmeintrag e;
    e.titel = "Z.E.B. - Übungen für Hände";
    e.befehl = {"/opt/Mein Ordner/ZEB_LOHA"};
    e.arbeitsverzeichnis = "/opt/Mein Ordner";
    ASSERT_TRUE(menue.eintragAnlegen("Z.E.B. - Lockerhand", e)) << menue.fehler().toStdString();

    const QString verzeichnis = menue.verzeichnisDatei("Z.E.B. - Lockerhand");
    const QString eintrag = menue.eintragDatei("Z.E.B. - Lockerhand", e.titel);
    const QString menuedatei = menue.menueDatei("Z.E.B. - Lockerhand");
    EXPECT_TRUE(verzeichnis.startsWith(m_xdg.daten + "/desktop-directories/"));
    EXPECT_TRUE(eintrag.startsWith(m_xdg.daten + "/applications/"));
    EXPECT_TRUE(menuedatei.startsWith(m_xdg.konfiguration + "/menus/applications-merged/"));

    const QByteArray d = lies(verzeichnis);
    EXPECT_TRUE(d.contains("\nName=Z.E.B. - Lockerhand\n")) << d.constData();
    EXPECT_TRUE(d.contains("\nType=Directory\n"));
    const QByteArray a = lies(eintrag);
    // The literal is split after \x9C because a hex escape takes in as many hex digits as follow,
    // and the b of "bungen" is one.
    EXPECT_TRUE(a.contains("\nName=Z.E.B. - \xC3\x9C"
                           "bungen f\xC3\xBCr H\xC3\xA4nde\n"))
        << a.constData();
    // The blank in the path forces quotes in Exec, while Path takes the same folder without any.
    EXPECT_TRUE(a.contains("\nExec=\"/opt/Mein Ordner/ZEB_LOHA\"\n")) << a.constData();
    EXPECT_TRUE(a.contains("\nPath=/opt/Mein Ordner\n"));
    EXPECT_TRUE(a.contains("\nX-ZEB-Installer=true\n"));
    EXPECT_FALSE(a.contains('\r'));
    const QByteArray m = lies(menuedatei);
    // The menu file refers to the group's directory file by its bare file name, without the
    // folder.
    EXPECT_TRUE(m.contains("<Directory>" + QFileInfo(verzeichnis).fileName().toUtf8() + "</Directory>"))
        << m.constData();

    for (const QString& datei : {verzeichnis, eintrag}) {
        SCOPED_TRACE(datei.toStdString());
        const auto [status, ausgabe] = pruefe(datei);
        EXPECT_EQ(status, 0) << ausgabe.toStdString();
        EXPECT_EQ(ausgabe, QString()) << "a main category, so not even a hint";
    }
}

TEST_F(Programmgruppen_, DateinamenAusBereinigtenNamen)
{
    Programmgruppen menue(m_xdg);
    // Only the path is computed here; nothing is written. The title tries to climb out of the
    // folder and contains a blank and slashes, of which the pattern below lets none through.
    const QString datei = QFileInfo(menue.eintragDatei("Z.E.B.", "../../etc/passwd x")).fileName();
    // Nothing of the name can lead out of the folder or need quoting, and
    // the name stays a valid desktop file id.
    EXPECT_TRUE(QRegularExpression("^zeb-[a-z0-9-]+\\.desktop$").match(datei).hasMatch()) << datei.toStdString();
    EXPECT_EQ(QFileInfo(menue.eintragDatei("Z.E.B.", "x")).path(), m_xdg.daten + "/applications");
    // Program Manager compares names case-blind; other names differing
    // only in dropped characters stay apart.
    EXPECT_EQ(menue.verzeichnisDatei("Zeb"), menue.verzeichnisDatei("ZEB"));
    // Dropping the dots and underscores would leave the same letters for both, so the file name
    // must carry something more than those letters to tell them apart.
    EXPECT_NE(menue.verzeichnisDatei("Z.E.B."), menue.verzeichnisDatei("Z_E_B_"));
}

TEST(Programmgruppen, ExecWertNachDenRegelnDerDesktopEintraege)
{
    // This test needs no folders and is a plain TEST; its suite name has to differ from the
    // fixture's, as googletest does not let TEST and TEST_F share one. An empty exec means that
    // the command cannot be written as an Exec line.
    const struct {
        const char* name;
        QStringList befehl;
        QString exec;
    } faelle[] = {
        {"plain path", {"/opt/zeb/ZEB_LOHA"}, "/opt/zeb/ZEB_LOHA"},
        {"blank in the path", {"/opt/Mein Ordner/x"}, "\"/opt/Mein Ordner/x\""},
        {"arguments as they are", {"/x", "-a", "b.txt"}, "/x -a b.txt"},
        {"quote, backquote, dollar, backslash escaped inside quotes",
         {"/x", "a\"b`c$d\\e"},
         "/x \"a\\\"b\\`c\\$d\\\\e\""},
        {"other reserved characters only quoted",
         {"/x", "a;b&c|d*e?f#g(h)i<j>k~l'm"},
         "/x \"a;b&c|d*e?f#g(h)i<j>k~l'm\""},
        {"percent doubled against field codes", {"/x", "100%", "%f"}, "/x 100%% %%f"},
        {"an empty argument stays", {"/x", ""}, "/x \"\""},
        {"an = in the program path cannot be carried", {"/opt/a=b/x"}, ""},
        {"an = in an argument can", {"/x", "a=b"}, "/x a=b"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Programmgruppen::execWert(f.befehl), f.exec);
    }
    // The file's string escape comes on top: four backslashes for one.
    EXPECT_EQ(Programmgruppen::zeichenkettenWert(Programmgruppen::execWert({"/x", "a\\b"})),
              QString("/x \"a\\\\\\\\b\""));
    // The leading blank becomes \s, tab and newline become \t and \n, so the value stays on one
    // line and keeps its first character.
    EXPECT_EQ(Programmgruppen::zeichenkettenWert(" A\tB\nC"), QString("\\sA\\tB\\nC"));
}

// The desktop's own launcher reads the Exec line back into the argv we
// meant: GLib's, through gio launch, as the independent reader.
TEST_F(Programmgruppen_, ExecZeileErgibtDasArgvWiederBeimStartDurchGio)
{
    const QString protokoll = m_tmp.filePath("argv.txt");
    // One argument for each kind of trouble: a blank with an umlaut, the characters escaped inside
    // quotes, a percent sign, reserved characters, an empty argument and leading backslashes.
    const QStringList argumente = {"zwei Wörter", "a\"b`c$d\\e", "100%", "x;y&z", "", "\\\\server"};
    Programmgruppen menue(m_xdg);
    ASSERT_TRUE(menue.gruppeAnlegen("G"));
    Programmeintrag e;
    e.titel = "Probe";
    // The probe takes the path of its record as first argument; what follows is what it should
    // write down.
    e.befehl = QStringList{ZEB_ARGV_PROBE, protokoll} + argumente;
    ASSERT_TRUE(menue.eintragAnlegen("G", e)) << menue.fehler().toStdString();

    QProcess gio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without the two display variables the launch does not depend on a desktop session being
    // there.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    gio.setProcessEnvironment(env);
    gio.start("gio", {"launch", menue.eintragDatei("G", "Probe")});
    // An exit code of 0 says that the program was launched, not that it has finished, so the loop
    // below waits for the record, up to 400 * 25 ms = 10 seconds.
    ASSERT_TRUE(gio.waitForFinished(30000));
    ASSERT_EQ(gio.exitCode(), 0) << gio.readAllStandardError().toStdString();
    // The probe writes its file and then renames it into place.
    for (int i = 0; i < 400 && !QFileInfo::exists(protokoll); ++i)
        QThread::msleep(25);
    // A zero byte ends each piece, so split leaves one empty piece at the end, which the loop
    // leaves out by stopping at i + 1 < size. An empty argument in the middle is kept, and the
    // piece with the working folder is skipped.
    const QList<QByteArray> gelesen = lies(protokoll).split('\0');
    QStringList argv;
    for (qsizetype i = 0; i + 1 < gelesen.size(); ++i)
        if (!gelesen.at(i).startsWith("cwd="))
            argv.append(QString::fromUtf8(gelesen.at(i)));
    EXPECT_EQ(argv, argumente);
}

TEST_F(Programmgruppen_, FremdeDateienBleiben)
{
    Programmgruppen menue(m_xdg);
    ASSERT_TRUE(menue.gruppeAnlegen("G"));
    const QString fremd = menue.eintragDatei("G", "Fremd");
    // The foreign file lies exactly where an item "Fremd" would go and even names the group's
    // category, so neither its place nor its category may be enough to count it as the installer's
    // own.
    const QByteArray fremderInhalt = "[Desktop Entry]\nType=Application\nName=Fremd\nExec=/bin/true\n"
                                     "Categories=X-" +
                                     QFileInfo(menue.verzeichnisDatei("G")).completeBaseName().toUtf8() + ";\n";
    schreibe(fremd, fremderInhalt);

    Programmeintrag e{"Fremd", {"/bin/false"}, {}, {}};
    EXPECT_FALSE(menue.eintragAnlegen("G", e)) << "a foreign entry is not replaced";
    EXPECT_FALSE(menue.eintragLoeschen("G", "Fremd")) << "nor removed";
    EXPECT_EQ(lies(fremd), fremderInhalt);

    // An own item beside the foreign one: DeleteGroup has to remove the first, leave the second
    // and still report success.
    ASSERT_TRUE(menue.eintragAnlegen("G", {"Eigen", {"/bin/true"}, {}, {}}));
    EXPECT_TRUE(menue.gruppeLoeschen("G")) << menue.fehler().toStdString();
    EXPECT_FALSE(QFileInfo::exists(menue.eintragDatei("G", "Eigen")));
    EXPECT_FALSE(QFileInfo::exists(menue.verzeichnisDatei("G")));
    EXPECT_FALSE(QFileInfo::exists(menue.menueDatei("G")));
    EXPECT_EQ(lies(fremd), fremderInhalt) << "DeleteGroup keeps what it did not write";

    // A foreign group file of the same name is neither taken over nor removed.
    const QByteArray fremdeGruppe = "[Desktop Entry]\nType=Directory\nName=H\n";
    // Written before any group H was created, so gruppeAnlegen meets a file it did not make. The
    // file has to survive both calls byte for byte.
    schreibe(menue.verzeichnisDatei("H"), fremdeGruppe);
    EXPECT_FALSE(menue.gruppeAnlegen("H"));
    EXPECT_FALSE(menue.gruppeLoeschen("H"));
    EXPECT_EQ(lies(menue.verzeichnisDatei("H")), fremdeGruppe);
}

TEST_F(Programmgruppen_, ErreichbarNurMitBeschreibbaremDatenordner)
{
    // Asking already creates the folder, as the next line checks; SetUp only named it.
    EXPECT_TRUE(Programmgruppen(m_xdg).erreichbar()) << "a missing data folder is created";
    EXPECT_TRUE(QFileInfo(m_xdg.daten).isDir());

    // A plain file stands where the data folder should be, so no folder can be created there.
    schreibe(m_tmp.filePath("eineDatei"), "x");
    EXPECT_FALSE(Programmgruppen({m_tmp.filePath("eineDatei"), m_xdg.konfiguration}).erreichbar());

    const QString nurLesen = m_tmp.filePath("nurlesen");
    ASSERT_TRUE(QDir().mkpath(nurLesen));
    ASSERT_TRUE(
        QFile::setPermissions(nurLesen, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // Root writes anywhere; the check must hold for the user the file
    // system checks, so look as "nobody".
    const bool alsRoot = ::geteuid() == 0;
    // setfsuid changes the identity for file access only, so the process stays root otherwise and
    // can switch back.
    if (alsRoot)
        ::setfsuid(65534);
    // Kept in a variable so that root's file access is restored before the assertion and before
    // the temporary folder is cleaned up.
    const bool erreichbar = Programmgruppen({nurLesen, m_xdg.konfiguration}).erreichbar();
    if (alsRoot)
        ::setfsuid(0);
    EXPECT_FALSE(erreichbar);
}

// --- the commands on the menu -------------------------------------------

class ProgrammManager_ : public Programmgruppen_ {
protected:
    void SetUp() override
    {
        // Comes first because it checks the temporary folder in which the drive is built.
        Programmgruppen_::SetUp();
        ASSERT_TRUE(QDir().mkpath(m_tmp.filePath("C/ZEB")));
        ASSERT_TRUE(QDir().mkpath(m_tmp.filePath("C/WINDOWS/SYSTEM")));
        // Drive C: is a folder inside the temporary one, so C:\ZEB in a command means C/ZEB below
        // it.
        m_laufwerke.setzeLaufwerk(u'C', m_tmp.filePath("C"));
        // The program has no .EXE in its name, although commands ask for ZEB_LOHA.EXE: the tests
        // expect the lookup to find this file for it.
        QFile programm(m_tmp.filePath("C/ZEB/ZEB_LOHA"));
        ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
        programm.write("#!/bin/sh\n");
        programm.setPermissions(programm.permissions() | QFile::ExeOwner);
    }
    bool fuehreAus(const QString& text)
    {
        Programmsuche suche{m_laufwerke, "C:\\ZEB\\", "C:\\WINDOWS"};
        // A new ProgrammManager for each string, so m_fehler and m_hinweise tell of the last call
        // alone. What carries over between calls is the menu and m_aktiv, which the manager
        // changes through its reference.
        ProgrammManager pm(m_menue, suche, m_aktiv);
        const bool ok = pm.fuehreAus(text);
        m_fehler = pm.fehler();
        m_hinweise = pm.hinweise();
        return ok;
    }
    // Resolves links in the temporary path, since the written entries are compared with resolved
    // paths. The folder must exist, or the result is empty.
    QString ordner(const char* pfad) { return QDir(m_tmp.filePath(pfad)).canonicalPath(); }

    Laufwerke m_laufwerke;
    // Members are built before SetUp has filled m_xdg, so this starts with empty folders. A test
    // or derived fixture must assign Programmgruppen(m_xdg) before its first command.
    Programmgruppen m_menue{XdgOrdner{}};
    QString m_aktiv;
    QString m_fehler;
    QStringList m_hinweise;
};

TEST_F(ProgrammManager_, GruppeUndEintragUeberZweiZeilen)
{
    m_menue = Programmgruppen(m_xdg);
    ASSERT_TRUE(fuehreAus("[CreateGroup(Z.E.B.)]")) << m_fehler.toStdString();
    // The active group outlives the command string, as the group window does.
    ASSERT_TRUE(fuehreAus("[AddItem(C:\\ZEB\\ZEB_LOHA.EXE,\"Z.E.B. - Lockerhand\",,,,,C:\\ZEB)]"))
        << m_fehler.toStdString();
    const QByteArray a = lies(m_menue.eintragDatei("Z.E.B.", "Z.E.B. - Lockerhand"));
    // The .EXE of the command is gone: Exec names the file that was found. The folder is argument
    // 6, after the command line, the title and four empty arguments.
    EXPECT_TRUE(a.contains("\nExec=" + ordner("C/ZEB").toUtf8() + "/ZEB_LOHA\n")) << a.constData();
    EXPECT_TRUE(a.contains("\nPath=" + ordner("C/ZEB").toUtf8() + "\n")) << a.constData();
}

TEST_F(ProgrammManager_, Befehle)
{
    m_menue = Programmgruppen(m_xdg);
    // The rows build on one another and must stay in this order: the group and the active group
    // made by the third row serve those after it, and ZEB_LOHA stays until the DeleteItem row.
    // danachDa and danachWeg list the titles in group G whose files must exist or be missing after
    // the row.
    const struct {
        const char* name;
        QString text;
        bool ok;
        QStringList danachDa;
        QStringList danachWeg;
    } faelle[] = {
        {"AddItem without an active group", "[AddItem(C:\\ZEB\\ZEB_LOHA)]", false, {}, {"ZEB_LOHA"}},
        {"ShowGroup of no group", "[ShowGroup(Fehlt,1)]", false, {}, {}},
        {"group and item in one string; the title from the file name",
         "[CreateGroup(G)][AddItem(C:\\ZEB\\ZEB_LOHA.EXE)]",
         true,
         {"ZEB_LOHA"},
         {}},
        {"a relative program is looked for on the drives", "[AddItem(zeb_loha.exe,Relativ)]", true, {"Relativ"}, {}},
        {"an unknown program without drive fails", "[AddItem(FEHLT.EXE,Fehlt)]", false, {}, {"Fehlt"}},
        {"ReplaceItem removes", "[ReplaceItem(Relativ)]", true, {"ZEB_LOHA"}, {"Relativ"}},
        {"the first failing command stops the string",
         "[DeleteItem(Fehlt)][DeleteItem(ZEB_LOHA)]",
         false,
         {"ZEB_LOHA"},
         {}},
        {"unknown command", "[Quatsch(1)][DeleteItem(ZEB_LOHA)]", false, {"ZEB_LOHA"}, {}},
        {"a broken string does nothing", "[DeleteItem(ZEB_LOHA)][", false, {"ZEB_LOHA"}, {}},
        {"DeleteItem", "[DeleteItem(zeb_loha)]", true, {}, {"ZEB_LOHA"}},
        {"Reload and ExitProgman do nothing", "[Reload()][ExitProgman(1)]", true, {}, {}},
    };
    // A row that should fail is also checked for what it left behind.
    // "[DeleteItem(Fehlt)][DeleteItem(ZEB_LOHA)]" stops at the first command, so ZEB_LOHA must
    // still be there.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fuehreAus(f.text), f.ok) << m_fehler.toStdString();
        for (const QString& titel : f.danachDa)
            EXPECT_TRUE(QFileInfo::exists(m_menue.eintragDatei("G", titel))) << titel.toStdString();
        for (const QString& titel : f.danachWeg)
            EXPECT_FALSE(QFileInfo::exists(m_menue.eintragDatei("G", titel))) << titel.toStdString();
    }
    // The small g has to reach group G in the menu and also clear m_aktiv, which fuehreAus
    // compares without regard to case.
    EXPECT_TRUE(fuehreAus("[DeleteGroup(g)]")) << m_fehler.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_menue.verzeichnisDatei("G")));
    EXPECT_TRUE(m_aktiv.isEmpty());
    EXPECT_FALSE(fuehreAus("[AddItem(C:\\ZEB\\ZEB_LOHA)]")) << "no active group any more";
}

// --- the pictures of the items ----------------------------------------

class Symbole_ : public ProgrammManager_ {
protected:
    void SetUp() override
    {
        ProgrammManager_::SetUp();
        m_menue = Programmgruppen(m_xdg);
        // m_aktiv keeps G from here on, so the AddItem strings of the tests need no group command
        // of their own.
        ASSERT_TRUE(fuehreAus("[CreateGroup(G)]")) << m_fehler.toStdString();
        // An executable with no .ICO or .PNG of its name beside it, for items that must not get a
        // picture by way of their program.
        QFile ohne(m_tmp.filePath("C/ZEB/OHNE"));
        ASSERT_TRUE(ohne.open(QIODevice::WriteOnly));
        ohne.setPermissions(ohne.permissions() | QFile::ExeOwner);
        const QImage gross = test::musterbild(32, 32, 50, true);
        // The small image stands first in the file, so taking the first one instead of the largest
        // would show up as 16 x 16.
        schreibe(m_tmp.filePath("C/ZEB/ZEB.ICO"), test::icoDatei({
                                                      {test::bitmapBild(test::musterbild(16, 16, 16), 4), 16, 16, 4},
                                                      {test::bitmapBild(gross, 32), 32, 32, 32},
                                                  }));
        schreibe(m_tmp.filePath("C/ZEB/bild.png"), test::pngBild(test::musterbild(48, 48, 30, true)));
        // There is no ANDERS.EXE beside it: a program named in the icon field serves only to give
        // the folder and the name.
        schreibe(m_tmp.filePath("C/ZEB/anders.ico"), test::icoAusBitmap(test::musterbild(16, 16, 2), 1));
        schreibe(m_tmp.filePath("C/ZEB/ZEB_LOHA.PNG"), test::pngBild(test::musterbild(24, 24, 8)));
        schreibe(m_tmp.filePath("C/ZEB/KAPUTT.ICO"), "kein Bild");
        // Opening a pipe for reading normally blocks until someone writes, and nobody does here,
        // so a reader that simply opened it would hang the test.
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_tmp.filePath("C/ZEB/ROHR.ICO")).constData(), 0600), 0);
        // Lies outside the folder that is drive C:, with a link to it inside. The picture itself
        // is a proper one, so only the way to it can be the reason for leaving it out.
        schreibe(m_tmp.filePath("aussen/FREMD.ICO"), test::icoAusBitmap(gross, 32));
        ASSERT_TRUE(QFile::link(m_tmp.filePath("aussen/FREMD.ICO"), m_tmp.filePath("C/ZEB/LINK.ICO")));
    }
    // The Icon value of an item, empty where it has none.
    QString symbol(const QString& titel)
    {
        const QByteArray eintrag = lies(m_menue.eintragDatei("G", titel));
        // Tells a missing entry apart from one without an Icon line, since both would otherwise
        // return an empty string.
        EXPECT_FALSE(eintrag.isEmpty()) << "no entry " << titel.toStdString();
        const qsizetype an = eintrag.indexOf("\nIcon=");
        // The value starts 6 characters after the line break that opens "\nIcon=" and runs to the
        // next one. With an = 0 and the value "ab" that break is at 8, and 8 - 0 - 6 = 2
        // characters are taken.
        return an < 0 ? QString() : QString::fromUtf8(eintrag.mid(an + 6, eintrag.indexOf('\n', an + 1) - an - 6));
    }
};

TEST_F(Symbole_, EinBildImSymbolordnerOderKeineSymbolzeile)
{
    // A hint is due when a picture source was found but gave no picture: symbolQuelle passes on an
    // .ICO path without opening it, so broken, missing and pipe files fail later. Where it returns
    // nothing, as for OHNE without an icon field or for the link, the item goes without a picture
    // and without a hint.
    const struct {
        const char* name;
        QString befehl;
        QString titel;
        QSize groesse; // none: no Icon line
        bool hinweis;
    } faelle[] = {
        {"an icon file in the icon field: its largest image",
         "[AddItem(C:\\ZEB\\ZEB_LOHA,Ico,C:\\ZEB\\ZEB.ICO,0)]",
         "Ico",
         {32, 32},
         false},
        {"a PNG in the icon field, named in other case",
         "[AddItem(C:\\ZEB\\ZEB_LOHA,Png,c:\\zeb\\BILD.PNG)]",
         "Png",
         {48, 48},
         false},
        {"a program in the icon field: the icon file of its name beside it",
         "[AddItem(C:\\ZEB\\OHNE,Programm,C:\\ZEB\\ANDERS.EXE)]",
         "Programm",
         {16, 16},
         false},
        {"no icon field: the picture beside the item's program",
         "[AddItem(C:\\ZEB\\ZEB_LOHA.EXE,Leer)]",
         "Leer",
         {24, 24},
         false},
        {"no picture beside the program", "[AddItem(C:\\ZEB\\OHNE,Ohne)]", "Ohne", {}, false},
        {"a broken icon file", "[AddItem(C:\\ZEB\\OHNE,Kaputt,C:\\ZEB\\KAPUTT.ICO)]", "Kaputt", {}, true},
        {"a missing icon file", "[AddItem(C:\\ZEB\\OHNE,Fehlt,C:\\ZEB\\FEHLT.ICO)]", "Fehlt", {}, true},
        {"a pipe is not waited for", "[AddItem(C:\\ZEB\\OHNE,Rohr,C:\\ZEB\\ROHR.ICO)]", "Rohr", {}, true},
        {"a link off the drive is not followed", "[AddItem(C:\\ZEB\\OHNE,Link,C:\\ZEB\\LINK.ICO)]", "Link", {}, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Trouble with a picture must not fail the command: the item is still created, and at most
        // a hint remains.
        ASSERT_TRUE(fuehreAus(f.befehl)) << m_fehler.toStdString();
        EXPECT_EQ(!m_hinweise.isEmpty(), f.hinweis) << m_hinweise.join(u'\n').toStdString();
        const QString icon = symbol(f.titel);
        // A default QSize is -1 x -1 and counts as empty, which marks the rows that expect no Icon
        // line.
        if (f.groesse.isEmpty()) {
            EXPECT_EQ(icon, QString());
            continue;
        }
        EXPECT_EQ(icon, m_menue.symbolDatei("G", f.titel, f.groesse.width(), f.groesse.height()));
        EXPECT_TRUE(icon.startsWith(m_xdg.daten + "/icons/hicolor/"));
        // Qt decodes the written file as an independent reader, and its size must match the one
        // that is part of the file name.
        EXPECT_EQ(QImage(icon, "PNG").size(), f.groesse);
        const auto [status, ausgabe] = pruefe(m_menue.eintragDatei("G", f.titel));
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ausgabe, QString());
    }
}

TEST_F(Symbole_, DasBildKommtUndGehtMitSeinemEintrag)
{
    const QString mitIco = "[AddItem(C:\\ZEB\\ZEB_LOHA,Z,C:\\ZEB\\ZEB.ICO)]";
    // Only paths are computed here. The size is part of the path, so 32 x 32 and 48 x 48 are two
    // files, and a change of size could leave the old one lying around.
    const QString klein = m_menue.symbolDatei("G", "Z", 32, 32);
    const QString gross = m_menue.symbolDatei("G", "Z", 48, 48);
    ASSERT_TRUE(fuehreAus(mitIco));
    EXPECT_TRUE(QFileInfo::exists(klein));

    // A new picture of another size replaces the old one.
    schreibe(m_tmp.filePath("C/ZEB/ZEB.ICO"), test::icoAusBitmap(test::musterbild(48, 48, 40), 8));
    // The same string again: adding an item whose title exists replaces the installer's own entry
    // and its picture.
    ASSERT_TRUE(fuehreAus(mitIco));
    EXPECT_EQ(symbol("Z"), gross);
    EXPECT_FALSE(QFileInfo::exists(klein));
    // None at all takes the old one away.
    ASSERT_TRUE(fuehreAus("[AddItem(C:\\ZEB\\ZEB_LOHA,Z,C:\\ZEB\\KAPUTT.ICO)]"));
    EXPECT_FALSE(QFileInfo::exists(gross));

    // ZEB.ICO still holds the 48 x 48 image written above, so each AddItem brings gross back for
    // the next removal to take away.
    ASSERT_TRUE(fuehreAus(mitIco));
    ASSERT_TRUE(fuehreAus("[DeleteItem(Z)]")) << m_fehler.toStdString();
    EXPECT_FALSE(QFileInfo::exists(gross)) << "DeleteItem";
    ASSERT_TRUE(fuehreAus(mitIco));
    ASSERT_TRUE(fuehreAus("[ReplaceItem(Z)]")) << m_fehler.toStdString();
    EXPECT_FALSE(QFileInfo::exists(gross)) << "ReplaceItem";

    // A picture of someone else's at the item's place stays as it is, and
    // the item goes without one.
    const QString fremd = m_menue.symbolDatei("G", "Fremd", 48, 48);
    // A valid PNG of the right size, but without having gone through the menu. Being readable must
    // not be enough for it to be taken over or overwritten.
    const QByteArray fremderInhalt = test::pngBild(test::musterbild(48, 48, 2));
    schreibe(fremd, fremderInhalt);
    ASSERT_TRUE(fuehreAus("[AddItem(C:\\ZEB\\ZEB_LOHA,Fremd,C:\\ZEB\\ZEB.ICO)]")) << m_fehler.toStdString();
    EXPECT_EQ(symbol("Fremd"), QString());
    // Exactly one hint, for this call alone: the item was created, but its picture could not be
    // put in place.
    EXPECT_EQ(m_hinweise.size(), 1);
    // Puts Z back, so that DeleteGroup has a picture of its own to remove next to the foreign one
    // it must leave.
    ASSERT_TRUE(fuehreAus(mitIco));
    ASSERT_TRUE(fuehreAus("[DeleteGroup(G)]")) << m_fehler.toStdString();
    EXPECT_FALSE(QFileInfo::exists(gross)) << "DeleteGroup";
    EXPECT_EQ(lies(fremd), fremderInhalt);
}

} // namespace
