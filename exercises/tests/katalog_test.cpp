/*
 * Drives UebungsKatalog through catalogue files written afresh for each case: a catalogue in the
 * program folder names groups, and keys such as Data01Titel, Data01TXT and Data01BMP give an
 * exercise its title, description file and pictures. Most tests write the files, build a catalogue
 * object on the data folder and compare what it returns. Others keep one object while files change
 * underneath it, to show that lookups follow the disk. The last two cover an own catalogue in a
 * configuration folder, which can take the place of the shipped one.
 */
#include "exercises/katalog.h"
#include "platform/testing/unprivileged.h"
#include "testdateien.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace uebung;

namespace {

// Gives each test its own temporary program folder, which is deleted with the fixture. The helpers
// replace a whole file and create the folders above it, so data/ exists only once a test has
// written something there or made it. The store is shared by all catalogue objects of one test, so
// rows of a table also run against a store that has already read an earlier version of the same
// path.
struct KatalogDateien : ::testing::Test {
    QTemporaryDir tmp;
    platform::FileProfileStore store;
    // The program folder: the catalogue lies here, its files in data/.
    QString programm() const { return tmp.path(); }
    QString daten() const { return tmp.path() + "/data"; }
    void katalog(const QByteArray& inhalt) { schreibeDatei(programm() + "/UEBUNG.INI", inhalt); }
    void datei(const QString& name, const QByteArray& inhalt) { schreibeDatei(daten() + "/" + name, inhalt); }
};

TEST_F(KatalogDateien, GroupScan)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        QStringList gruppen;
    };
    // A header counts only when the bracket is the first character of its line: the indented one
    // and the bracket inside a value give no group. Blanks inside the brackets are trimmed, and
    // whatever follows the closing bracket is dropped. The bytes may be UTF-8, with or without a
    // byte order mark, or Windows-1252, where \xe4 is ä.
    const Fall faelle[] = {
        {"two groups in file order",
         "[Kräftigung]\r\nAnzahl=1\r\n[Entspannung]\r\nAnzahl=2\r\n",
         {"Kräftigung", "Entspannung"}},
        {"empty line after a header is skipped", "[A]\r\n\r\nAnzahl=1\r\n\r\n[B]\r\n", {"A", "B"}},
        {"trailing blanks after the header", "[Kräftigung] \r\n[Entspannung]\t \r\n", {"Kräftigung", "Entspannung"}},
        {"text after the closing bracket", "[A] ; Kommentar\n", {"A"}},
        {"blanks inside the brackets", "[ Entspannung ]\n", {"Entspannung"}},
        {"windows-1252 header",
         "[Kr\xe4"
         "ftigung]\r\n",
         {"Kräftigung"}},
        {"utf-8 header with bom", "\xef\xbb\xbf[Entspannung]\n", {"Entspannung"}},
        {"lines not starting with a bracket are no groups", " [Eingerückt]\nName=[x]\n", {}},
        {"empty file", "", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        katalog(f.inhalt);
        UebungsKatalog k(store, daten());
        const GruppenScan scan = k.scanneGruppen();
        EXPECT_TRUE(scan.katalogGefunden);
        EXPECT_EQ(scan.gruppen, f.gruppen);
    }
}

// The scan hands out the trimmed group name, while the file still holds the header with its extra
// blanks or comment. Looking up keys by the scanned name must reach the same section, otherwise a
// group would show up with no exercises in it.
TEST_F(KatalogDateien, HandEditedHeadersStillFindTheGroupKeys)
{
    const QByteArray koepfe[] = {"[Kräftigung] ", "[Kräftigung]\t", "[ Kräftigung ]", "[Kräftigung] ; neu"};
    for (const QByteArray& kopf : koepfe) {
        SCOPED_TRACE(kopf.constData());
        katalog(kopf + "\r\nAnzahl=3\r\nData01Titel=Fäuste\r\n");
        UebungsKatalog k(store, daten());
        // value(0) gives an empty text when no group was found, so a failed scan shows up as
        // failed expectations instead of an out-of-range access.
        const QString gruppe = k.gruppen().value(0);
        EXPECT_EQ(k.anzahl(gruppe), 3);
        EXPECT_EQ(k.titel(gruppe, 1), "Fäuste");
    }
}

// Nothing is written here, not even the data folder. Lookups without a catalogue must still give
// plain empty results, 0 for the count and empty texts or lists, while the message names the full
// path where the catalogue was expected.
TEST_F(KatalogDateien, MissingCatalogue)
{
    UebungsKatalog k(store, daten());
    const GruppenScan scan = k.scanneGruppen();
    EXPECT_FALSE(scan.katalogGefunden);
    EXPECT_TRUE(scan.gruppen.isEmpty());
    EXPECT_EQ(k.fehlendMeldung(),
              "Datei " + programm() + "/UEBUNG.INI nicht gefunden! Fataler Fehler: keine Übungen installiert!");
    EXPECT_EQ(k.anzahl("Kräftigung"), 0);
    EXPECT_EQ(k.titel("Kräftigung", 1), "");
    EXPECT_TRUE(k.gruppenInfo("Kräftigung").isEmpty());
}

// The catalogue lies beside the program; only its texts and pictures are
// in data/, so a catalogue there is not the one the program reads.
TEST_F(KatalogDateien, CatalogueBesideTheProgramNotInTheDataFolder)
{
    struct Fall {
        const char* name;
        QString pfad;
        bool gefunden;
    };
    const Fall faelle[] = {
        {"beside the program", "/UEBUNG.INI", true},
        {"in the data folder only", "/data/UEBUNG.INI", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir ordner;
        schreibeDatei(ordner.path() + f.pfad, "[A]\nAnzahl=1\nData01TXT=a.txt\n");
        schreibeDatei(ordner.path() + "/data/a.txt", "Zeile\n");
        UebungsKatalog k(store, ordner.path() + "/data");
        EXPECT_EQ(k.scanneGruppen().katalogGefunden, f.gefunden);
        EXPECT_EQ(k.katalogPfad(), ordner.path() + "/UEBUNG.INI");
        // Only the first row can name a.txt through its catalogue. Reading it there shows that the
        // two places differ: the catalogue comes from the program folder, the text it names from
        // data/.
        if (f.gefunden) {
            EXPECT_EQ(k.beschreibung("A", 1), QStringList{"Zeile"});
        }
    }
}

TEST_F(KatalogDateien, CatalogueNameMatchedWithoutRegardToCase)
{
    schreibeDatei(programm() + "/uebung.ini", "[A]\nAnzahl=2\n");
    UebungsKatalog k(store, daten());
    EXPECT_EQ(k.gruppen(), QStringList{"A"});
    EXPECT_EQ(k.anzahl("a"), 2);
}

TEST_F(KatalogDateien, ExerciseCount)
{
    struct Fall {
        const char* name;
        QByteArray zeile;
        int anzahl;
    };
    // The count is limited to 0 to 99 because exercise keys carry two digits: 150 becomes 99 and
    // -3 becomes 0. A Boolean word follows the reading of stored values elsewhere, so yes gives 1,
    // while any other word gives 0.
    const Fall faelle[] = {
        {"missing key", "", 0},
        {"plain number", "Anzahl=5\n", 5},
        {"negative counts as none", "Anzahl=-3\n", 0},
        {"past the two-digit keys", "Anzahl=150\n", 99},
        {"Boolean word reads as one", "Anzahl=yes\n", 1},
        {"not a number", "Anzahl=viele\n", 0},
        {"key in other case", "ANZAHL=4\n", 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        katalog("[G]\n" + f.zeile);
        UebungsKatalog k(store, daten());
        EXPECT_EQ(k.anzahl("G"), f.anzahl);
    }
}

// Only the last two digits of the number go into the key, so exercise 100 asks for Data00Titel and
// gets Hundert. Group names match without regard to case, as the lookup of 12 through "g" shows.
TEST_F(KatalogDateien, ExerciseKeysUseTwoDigits)
{
    katalog("[G]\nData07Titel=Sieben\nData12Titel=Zwölf\nData00Titel=Hundert\n");
    UebungsKatalog k(store, daten());
    EXPECT_EQ(k.titel("G", 7), "Sieben");
    EXPECT_EQ(k.titel("g", 12), "Zwölf");
    EXPECT_EQ(k.titel("G", 100), "Hundert");
    EXPECT_EQ(k.titel("G", 1), "");
}

TEST(KatalogNamen, NummerAnhaengen)
{
    struct Fall {
        const char* prefix;
        quint16 nummer;
        int stellen;
        const char* erwartet;
    };
    // The number is padded with zeros on the left or cut to its last digits: 7 at width 2 gives
    // 07, 100 gives 00, and 65535 at width 3 gives 535. Width 0 adds nothing, and a width of 12
    // still yields only ten digits.
    const Fall faelle[] = {
        {"Data", 7, 2, "Data07"}, {"Info", 100, 2, "Info00"},  {"Data", 12, 2, "Data12"},
        {"X", 5, 0, "X"},         {"X", 5, 12, "X0000000005"}, {"X", 65535, 3, "X535"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        EXPECT_EQ(UebungsKatalog::nummerAnhaengen(f.prefix, f.nummer, f.stellen), f.erwartet);
    }
}

TEST(KatalogNamen, BildName)
{
    struct Fall {
        const char* name;
        const char* liste;
        int n;
        const char* erwartet;
    };
    // Positions count from 1, and runs of blanks act as one separator, so in "a  b" the second
    // name is b and not an empty text. A position of 0 or past the last name gives an empty text.
    const Fall faelle[] = {
        {"first of three", "a b c", 1, "a"},
        {"third of three", "a b c", 3, "c"},
        {"past the end", "a b c", 4, ""},
        {"one name at 1", "a", 1, "a"},
        {"one name at 2", "a", 2, ""},
        {"double blank skipped", "a  b", 2, "b"},
        {"leading blank skipped", " a b", 1, "a"},
        {"empty list", "", 1, ""},
        {"position 0", "a", 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(UebungsKatalog::bildName(f.liste, f.n), f.erwartet);
    }
}

// The caption puts one blank on each side, and the way back takes off exactly one from each side.
// It is no general trim: two blanks on each side leave one, so a caption must come from
// tabBeschriftung to give back its group name.
TEST(KatalogNamen, TabCaptionRoundTrip)
{
    EXPECT_EQ(UebungsKatalog::tabBeschriftung("Kräftigung"), " Kräftigung ");
    EXPECT_EQ(UebungsKatalog::gruppenSektion(" Kräftigung "), "Kräftigung");
    EXPECT_EQ(UebungsKatalog::gruppenSektion("  Entspannung  "), " Entspannung ");
}

TEST_F(KatalogDateien, PicturesExistingInsideTheDataFolderOnly)
{
    // The value mixes a doubled and a trailing blank, another case, a missing file, a backslash
    // path and two names leading outside. bildNamen returns all six names as written; bilder keeps
    // only the three that exist below data/, in list order and with the spelling on disk.
    katalog("[G]\nData01BMP=k1  K2 fehlt ..\\aussen bilder\\k3 /etc/passwd \n");
    datei("k1.bmp", "b");
    datei("k2.BMP", "b");
    datei("Bilder/K3.bmp", "b");
    // The file exists one level above data/, so leaving it out of the result shows that the name
    // was refused and not merely missing.
    schreibeDatei(tmp.path() + "/aussen.bmp", "b");
    UebungsKatalog k(store, daten());
    EXPECT_EQ(k.bildNamen("G", 1), (QStringList{"k1", "K2", "fehlt", "..\\aussen", "bilder\\k3", "/etc/passwd"}));
    EXPECT_EQ(k.bilder("G", 1), (QStringList{daten() + "/k1.bmp", daten() + "/k2.BMP", daten() + "/Bilder/K3.bmp"}));
    EXPECT_EQ(k.bildPfad("fehlt"), "");
    EXPECT_EQ(k.bildPfad(""), "");
    EXPECT_TRUE(k.bilder("G", 2).isEmpty());
}

TEST_F(KatalogDateien, Descriptions)
{
    const QString lang(300, QChar('x'));
    struct Fall {
        const char* name;
        QString schluessel; // value of Data01TXT
        QByteArray inhalt;  // written to data/<schluessel> unless empty
        QStringList zeilen;
    };
    const QStringList keine{UebungsKatalog::keineBeschreibung()};
    // An empty list and keineBeschreibung() mean different things: the first stands for no file
    // named or a file without text, the second for a named file that cannot be had. Byte 26 ends
    // the text even in mid-file, so the line after it is lost. The line of 300 characters comes
    // back as its first 255, and the rest does not turn up as a further line.
    const Fall faelle[] = {
        {"no file named", "", "", {}},
        {"named file missing", "fehlt.txt", "", keine},
        {"name reaching outside", "../aussen.txt", "", keine},
        {"crlf lines", "a.txt", "Ausgangsstellung\r\n\r\nDurchführung\r\n", {"Ausgangsstellung", "", "Durchführung"}},
        {"last line without line end", "b.txt", "eins\r\nzwei", {"eins", "zwei"}},
        {"windows-1252 text",
         "c.txt",
         "Durchf\xfchrung: F\xe4uste \xf6"
         "ffnen\r\n",
         {"Durchführung: Fäuste öffnen"}},
        {"utf-8 text", "d.txt", "Gefahrenpunkte: nicht überdehnen\n", {"Gefahrenpunkte: nicht überdehnen"}},
        {"byte 26 ends the text", "e.txt", "eins\r\n\x1azwei\r\n", {"eins"}},
        {"long line cut after 255 characters", "f.txt", lang.toUtf8(), {lang.left(255)}},
        {"file name in other case", "G.TXT", "", {"nicht gemeint"}},
        {"empty file", "h.txt", "", {}},
    };
    datei("g.txt", "nicht gemeint");
    schreibeDatei(tmp.path() + "/aussen.txt", "geheim");
    datei("h.txt", "");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Rows without content write nothing, so the missing file stays missing, the outside name
        // creates no file, and G.TXT has to find the g.txt written before the loop.
        if (!f.inhalt.isEmpty())
            datei(f.schluessel, f.inhalt);
        katalog("[G]\nData01TXT=" + f.schluessel.toUtf8() + "\n");
        UebungsKatalog k(store, daten());
        EXPECT_EQ(k.beschreibung("G", 1), f.zeilen);
    }
}

TEST_F(KatalogDateien, UnreadableDescription)
{
    katalog("[G]\nData01TXT=ordner\nData02TXT=gesperrt.txt\nData02Titel=Lesbar\nData03TXT=pipe.txt\n");
    QDir().mkpath(daten() + "/ordner");
    // Opening a pipe for reading normally waits until someone opens it for writing. No one does so
    // here, so a reader that opened it in the plain way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(daten() + "/pipe.txt").constData(), 0644), 0);
    datei("gesperrt.txt", "text");
    // An empty permission set takes away every read and write right, including the owner's.
    QFile::setPermissions(daten() + "/gesperrt.txt", QFileDevice::Permissions());
    UebungsKatalog k(store, daten());
    EXPECT_EQ(k.beschreibung("G", 1), QStringList{UebungsKatalog::keineBeschreibung()});
    EXPECT_EQ(k.beschreibung("G", 3), QStringList{UebungsKatalog::keineBeschreibung()}) << "a pipe is no text";
    // Root would read it regardless; the folders must stay open to the other user.
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    platform::testing::AsUnprivilegedUser nutzer;
    ASSERT_EQ(k.titel("G", 2), "Lesbar") << "the catalogue itself must stay readable";
    EXPECT_EQ(k.beschreibung("G", 2), QStringList{UebungsKatalog::keineBeschreibung()});
}

TEST_F(KatalogDateien, GroupNotes)
{
    struct Fall {
        const char* name;
        QByteArray schluessel;
        QStringList zeilen;
    };
    // The keys run from Info01 to Info99, then Info00 for 100, then Info01 to Info20 a second
    // time. A reader that simply went on counting with two digits would find a line at each step,
    // so only the limit of 99 ends the notes.
    QByteArray hundertZwanzig;
    for (int i = 1; i <= 120; ++i)
        hundertZwanzig += "Info" + QByteArray::number(i % 100).rightJustified(2, '0') + "=Zeile\n";
    const Fall faelle[] = {
        {"full stop is a blank line", "Info01=Erste\nInfo02=.\nInfo03=Dritte\n", {"Erste", " ", "Dritte"}},
        {"empty key ends the notes", "Info01=Erste\nInfo02=\nInfo03=Dritte\n", {"Erste"}},
        {"no notes", "Name=G\n", {}},
        {"at most 99 lines", hundertZwanzig, QStringList(99, "Zeile")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        katalog("[G]\nName=Gruppe G\n" + f.schluessel);
        UebungsKatalog k(store, daten());
        EXPECT_EQ(k.gruppenInfo("G"), f.zeilen);
        EXPECT_EQ(k.gruppenName("G"), "Gruppe G");
    }
}

TEST_F(KatalogDateien, EditsShowAtTheNextLookup)
{
    katalog("[G]\nData01Titel=Alt\nData01TXT=a.txt\n");
    datei("a.txt", "alt\n");
    // The same object is used to the end of the test, since a new one would prove nothing about
    // remembered content. The asserts before the first edit make sure that the old title and text
    // have really been read.
    UebungsKatalog k(store, daten());
    ASSERT_EQ(k.titel("G", 1), "Alt");
    ASSERT_EQ(k.beschreibung("G", 1), QStringList{"alt"});

    katalog("[G]\nData01Titel=Neuer Titel\nData01TXT=a.txt\n[H]\n");
    datei("a.txt", "neuer Text\n");
    EXPECT_EQ(k.titel("G", 1), "Neuer Titel");
    EXPECT_EQ(k.beschreibung("G", 1), QStringList{"neuer Text"});
    EXPECT_EQ(k.gruppen(), (QStringList{"G", "H"}));

    // Same size, written at once: times may not tell the two apart.
    datei("a.txt", "neuer Satz\n");
    EXPECT_EQ(k.beschreibung("G", 1), QStringList{"neuer Satz"});

    QFile::remove(daten() + "/a.txt");
    EXPECT_EQ(k.beschreibung("G", 1), QStringList{UebungsKatalog::keineBeschreibung()});
}

// Here the catalogue stays as it is and only the data folder changes, so a remembered answer for a
// picture, found or missing, must not outlive the change. The order follows the name list, not the
// time at which the files were added.
TEST_F(KatalogDateien, PicturesAddedOrRemovedShowAtTheNextLookup)
{
    katalog("[G]\nData01BMP=eins zwei\n");
    datei("eins.bmp", "b");
    UebungsKatalog k(store, daten());
    ASSERT_EQ(k.bilder("G", 1), QStringList{daten() + "/eins.bmp"});

    datei("ZWEI.BMP", "b");
    EXPECT_EQ(k.bilder("G", 1), (QStringList{daten() + "/eins.bmp", daten() + "/ZWEI.BMP"}));
    EXPECT_EQ(k.bildPfad("zwei"), daten() + "/ZWEI.BMP");

    QFile::remove(daten() + "/eins.bmp");
    EXPECT_EQ(k.bilder("G", 1), QStringList{daten() + "/ZWEI.BMP"});
    EXPECT_EQ(k.bildPfad("eins"), "");
}

} // namespace

TEST_F(KatalogDateien, EigenerKatalogImKonfigurationsordner)
{
    // The own copy counts only when the program folder is not writable; the first row has both
    // catalogues and still expects the shipped one. The group names Mit and Eigen tell which file
    // was read.
    const struct {
        const char* name;
        bool programmBeschreibbar;
        bool mitgeliefert;
        const char* eigenerName; // nullptr: no own copy
        QStringList gruppen;
    } faelle[] = {
        {"program folder writable: the shipped one, an own copy is ignored", true, true, "UEBUNG.INI", {"Mit"}},
        {"system-wide install with an own copy: the own one", false, true, "UEBUNG.INI", {"Eigen"}},
        {"the own copy's name is matched without regard to case", false, true, "uebung.ini", {"Eigen"}},
        {"system-wide install without an own copy: the shipped one", false, true, nullptr, {"Mit"}},
        {"only an own copy", false, false, "UEBUNG.INI", {"Eigen"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir ordner;
        const QString programm = ordner.path() + "/prog";
        const QString config = ordner.path() + "/config";
        QDir().mkpath(programm + "/data");
        if (f.mitgeliefert)
            schreibeDatei(programm + "/UEBUNG.INI", "[Mit]\r\nAnzahl=1\r\nData01Titel=Geliefert\r\n");
        if (f.eigenerName)
            schreibeDatei(config + "/zeb-lockerhand/" + f.eigenerName,
                          "[Eigen]\r\nAnzahl=1\r\nData01Titel=Meine\r\nData01TXT=text.txt\r\n");
        // The text is written only below the program folder. An own catalogue replaces the list of
        // exercises, but the files it names still come from the program's data/.
        schreibeDatei(programm + "/data/text.txt", "aus dem Programmordner\r\n");
        UebungsKatalog k(store, programm + "/data", KatalogOrt{f.programmBeschreibbar, config});
        const GruppenScan scan = k.scanneGruppen();
        EXPECT_TRUE(scan.katalogGefunden);
        EXPECT_EQ(scan.gruppen, f.gruppen);
        if (f.gruppen == QStringList{"Eigen"}) {
            EXPECT_EQ(k.titel("Eigen", 1), "Meine");
            EXPECT_EQ(k.beschreibung("Eigen", 1), QStringList{"aus dem Programmordner"});
        }
    }
}

// The object is built while only the shipped catalogue exists. The choice between the two must
// therefore be made again at a later lookup and not be fixed when the object is created.
TEST_F(KatalogDateien, EinSpaeterAngelegterEigenerKatalogZaehltBeimNaechstenOeffnen)
{
    const QString config = tmp.path() + "/config";
    katalog("[Mit]\r\nAnzahl=1\r\n");
    UebungsKatalog k(store, daten(), KatalogOrt{false, config});
    EXPECT_EQ(k.gruppen(), QStringList{"Mit"});
    schreibeDatei(config + "/zeb-lockerhand/UEBUNG.INI", "[Eigen]\r\nAnzahl=1\r\n");
    EXPECT_EQ(k.gruppen(), QStringList{"Eigen"});
}
