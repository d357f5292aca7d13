// The settings record: defaults, the reading rules of each key, and the
// written form of all nineteen keys.
#include "monitor/einstellungen.h"
#include "platform/testing/memoryprofilestore.h"
#include "platform/testing/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace monitor;

namespace {

// The same tables run against the in-memory store and a real file.
class ImSpeicher {
public:
    platform::ProfileStore& store() { return m_store; }
    // This path is just the name under which the memory store keeps the bytes; nothing is written
    // to disk.
    QString pfad() const { return QStringLiteral("/prog/ZEB_LOHA.INI"); }
    void lege(const QByteArray& bytes) { m_store.setFileBytes(pfad(), bytes); }
    QByteArray inhalt() const { return m_store.fileBytes(pfad()); }
    // Marks the path read-only in the store. It returns a bool so that a test can assert it in the
    // same way for both kinds of storage.
    bool schreibgeschuetzt()
    {
        m_store.setReadOnly(pfad());
        return true;
    }

private:
    platform::testing::MemoryProfileStore m_store;
};

// The counterpart of ImSpeicher on a real file in a temporary folder. The typed tests reach both
// classes through the same member names, so a member added to one for their use must be added to
// the other.
class AufPlatte {
public:
    platform::ProfileStore& store() { return m_store; }
    QString pfad() const { return m_dir.filePath(QStringLiteral("ZEB_LOHA.INI")); }
    void lege(const QByteArray& bytes)
    {
        QFile f(pfad());
        // ASSERT_TRUE needs a function returning void, and on failure it leaves lege but not the
        // calling test. The file is closed when f goes out of scope, so the store then finds the
        // complete bytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray inhalt() const
    {
        QFile f(pfad());
        // A file that is missing or cannot be opened gives an empty array, just like an empty
        // file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ~AufPlatte()
    {
        // The order matters: the unprivileged identity is dropped first, because it could not
        // change the folder's permissions. Write permission must be back before m_dir is
        // destroyed, since removing the temporary folder deletes the file inside it.
        if (m_gesperrt) {
            m_nutzer.reset();
            QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    // A read-only program folder with a read-only file. Root passes every
    // permission check, so file access is then checked as "nobody" until
    // the fixture ends.
    bool schreibgeschuetzt()
    {
        // File and folder are both locked: a read-only file alone could still be replaced through
        // a writable folder. Read permission stays for others, so inhalt() can still fetch the
        // bytes for comparison after the change of user.
        QFile::setPermissions(pfad(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther);
        m_gesperrt = true;
        // Comes last, as the unprivileged user could not have set the permissions above.
        m_nutzer.emplace();
        return true;
    }

private:
    QTemporaryDir m_dir;
    platform::FileProfileStore m_store;
    bool m_gesperrt = false;
    // Holds a value only after schreibgeschuetzt(), so the other tests run as the user who started
    // them.
    std::optional<platform::testing::AsUnprivilegedUser> m_nutzer;
};

template <typename S> class EinstellungsDateiTest : public ::testing::Test {
protected:
    // Must stay declared before datei, whose initializer calls store() and pfad() on it; members
    // are initialized in the order of declaration.
    S speicher;
    EinstellungsDatei datei{speicher.store(), speicher.pfad()};
};
using Speicherarten = ::testing::Types<ImSpeicher, AufPlatte>;
// Every TYPED_TEST on this suite runs once in memory and once on disk. In their bodies the
// fixture's members need this->, because the base class depends on the type parameter.
TYPED_TEST_SUITE(EinstellungsDateiTest, Speicherarten);

// The record as the start-up reset leaves it, before the file is read.
TEinstellungsDaten startwerte()
{
    TEinstellungsDaten e;
    SetzeStandardwerte(e);
    // ShowInfo and Speed are set on top of what SetzeStandardwerte leaves in the record.
    e.ShowInfo = true;
    e.Speed = 3;
    return e;
}

// The record after loading an empty file.
TEinstellungsDaten ohneDatei()
{
    TEinstellungsDaten e = startwerte();
    // Loading fills in 50 for both percentages when their keys are missing, so a loaded record is
    // compared with this one and not with startwerte().
    e.SitzProzent = 50;
    e.PCProzent = 50;
    return e;
}

struct Eintrag {
    const char* section;
    const char* key;
    QString value;
};

// One row of the loading table. An empty datei means that no file is created. The function
// erwartet states just the differences from ohneDatei(), and fehler lists the exact messages in
// their order.
struct LadeFall {
    const char* name;
    std::vector<Eintrag> datei;
    std::function<void(TEinstellungsDaten&)> erwartet; // changes against ohneDatei()
    QStringList fehler;
};

// The entries as INI text, one block per section in first-use order.
QByteArray iniText(const std::vector<Eintrag>& eintraege)
{
    // Sections are collected first, so that entries of one section end up under a single header
    // even when a row lists them apart. A row with Speed, PCProzent and SeksPauseMax puts Speed
    // and SeksPauseMax together under [Intervalle].
    QStringList sections;
    for (const auto& x : eintraege)
        if (!sections.contains(QString::fromUtf8(x.section)))
            sections << QString::fromUtf8(x.section);
    QString text;
    for (const QString& sec : sections) {
        text += u'[' + sec + QStringLiteral("]\r\n");
        for (const auto& x : eintraege)
            if (sec == QString::fromUtf8(x.section))
                text += QString::fromUtf8(x.key) + u'=' + x.value + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

TYPED_TEST(EinstellungsDateiTest, LadeRegeln)
{
    const QString lang(250, u'x');
    const std::vector<LadeFall> faelle{
        {"no file: the defaults", {}, [](auto&) {}, {}},
        {"ShowInfo 0 is true", {{"User", "ShowInfo", "0"}}, [](auto&) {}, {}},
        {"ShowInfo - is false", {{"User", "ShowInfo", "-"}}, [](auto& e) { e.ShowInfo = false; }, {}},
        {"Write10Finger 1 is false", {{"User", "Write10Finger", "1"}}, [](auto&) {}, {}},
        {"Write10Finger + is true", {{"User", "Write10Finger", "+"}}, [](auto& e) { e.Write10Finger = true; }, {}},
        {"BeepOnEvent present but empty is true", {{"User", "BeepOnEvent", ""}}, [](auto&) {}, {}},
        {"the switches are false only for -",
         {{"User", "BeepOnEvent", "-"}, {"User", "StandBy", "-"}, {"User", "AktivStart", "nein"}},
         [](auto& e) {
             e.BeepOnEvent = false;
             e.StandBy = false;
         },
         {}},
        {"empty SeksPauseMax is 7200, 0 switches it off",
         {{"Intervalle", "SeksPauseMax", ""}, {"Intervalle", "SeksUebungMax", "0"}},
         [](auto& e) { e.SeksUebungMax = 0; },
         {}},
        {"bad MaxKlicks: message, its value kept, later keys still load",
         {{"Grenzen", "MaxKlicks", "abc"}, {"Grenzen", "MaxKeysTag", "100"}, {"Intervalle", "Speed", "5"}},
         [](auto& e) {
             // MaxKlicks is not mentioned here because the unreadable "abc" leaves it at 9000, the
             // value it had before loading.
             e.MaxKeysTag = 100;
             e.Speed = 5;
         },
         {"'abc' ist kein gültiger Integerwert"}},
        {"SeksUebungMax 70000 is out of range",
         {{"Intervalle", "SeksUebungMax", "70000"}, {"Intervalle", "Speed", "2"}},
         [](auto& e) { e.Speed = 2; },
         {"Bereichsüberschreitung"}},
        {"two bad values: two messages in file order",
         {{"User", "SitzProzent", "40000"}, {"Intervalle", "SeksPauseMax", "-1"}, {"Grenzen", "MaxKeys", "1e3"}},
         [](auto& e) { e.SitzProzent = 0; },
         {"Bereichsüberschreitung", "'1e3' ist kein gültiger Integerwert", "Bereichsüberschreitung"}},
        {"ArbeitsZeitBeginn takes five characters",
         {{"User", "ArbeitsZeitBeginn", "08:00:00"}, {"User", "ArbeitsZeitEnde", "17:30"}},
         [](auto& e) {
             // The first five characters are kept, so "08:00:00" loads as "08:00" without a
             // message.
             e.ArbeitsZeitBeginn = "08:00";
             e.ArbeitsZeitEnde = "17:30";
         },
         {}},
        {"a 250-character name loads as 199",
         {{"User", "Name", lang}},
         [lang](auto& e) { e.Name = lang.left(199); },
         {}},
        {"umlauts in the name", {{"User", "Name", "Jürgen Groß"}}, [](auto& e) { e.Name = "Jürgen Groß"; }, {}},
        {"no bounds beyond the type: Speed 9, negative percent and limits",
         {{"Intervalle", "Speed", "9"},
          {"User", "PCProzent", "-1"},
          {"Grenzen", "MaxKlicksTag", "-2147483648"},
          {"Grenzen", "MaxKlicksStunde", "+12"},
          {"Intervalle", "SeksPauseMax", "65535"}},
         [](auto& e) {
             // These values make little sense as settings but fit their types, so they load
             // unchanged and without a message. -2147483648 and 65535 are the edges of the 32-bit
             // signed and 16-bit unsigned ranges, and "+12" shows that a leading plus is accepted.
             e.Speed = 9;
             e.PCProzent = -1;
             e.MaxKlicksTag = -2147483648;
             e.MaxKlicksStunde = 12;
             e.SeksPauseMax = 65535;
         },
         {}},
        {"more than 32 bits is not an integer value",
         {{"Grenzen", "MaxKeysStunde", "2147483648"}, {"Grenzen", "MaxKlicks", "99999999999999999999999"}},
         [](auto&) {},
         {"'99999999999999999999999' ist kein gültiger Integerwert", "'2147483648' ist kein gültiger Integerwert"}},
        {"only plain decimal digits",
         {{"Grenzen", "MaxKlicks", "0x10"}, {"Grenzen", "MaxKeys", "12abc"}, {"Grenzen", "MaxKeysTag", "-"}},
         [](auto&) {},
         {"'0x10' ist kein gültiger Integerwert", "'-' ist kein gültiger Integerwert",
          "'12abc' ist kein gültiger Integerwert"}},
        {"16-bit range edges",
         {{"Intervalle", "Speed", "-32768"}, {"User", "SitzProzent", "32767"}, {"User", "PCProzent", "32768"}},
         [](auto& e) {
             e.Speed = -32768;
             e.SitzProzent = 32767;
             // 32768 is one more than a signed 16-bit number can hold. The refused percentage ends
             // up as 0, not as the 50 that a missing key would give.
             e.PCProzent = 0;
         },
         {"Bereichsüberschreitung"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new storage for each row, so that no row sees the file of the one before it.
        TypeParam frisch;
        // Without entries the file is not even created, so the first row tests a missing file, not
        // an empty one.
        if (!f.datei.empty())
            frisch.lege(iniText(f.datei));
        TEinstellungsDaten e = startwerte();
        const LadeErgebnis r = EinstellungsDatei(frisch.store(), frisch.pfad()).LadeEinstellungen(e);
        TEinstellungsDaten erwartet = ohneDatei();
        f.erwartet(erwartet);
        // Compares the whole record, so a key that changes a field it should not touch fails the
        // row as well.
        EXPECT_EQ(e, erwartet);
        // The order of the messages counts too. It follows the order in which the keys are
        // written, not their place in the text: a bad MaxKeys is reported before a bad
        // SeksPauseMax even where [Intervalle] stands first.
        EXPECT_EQ(r.fehler, f.fehler);
    }
}

// MaxKeys has no default of its own: empty keeps what the record held.
TYPED_TEST(EinstellungsDateiTest, LeeresMaxKeysBehaeltDenWert)
{
    this->speicher.lege("[Grenzen]\nMaxKeys=\nMaxKlicks=\n");
    TEinstellungsDaten e = startwerte();
    // 4711 is neither field's default, which makes a kept value distinguishable from a reset one:
    // MaxKeys stays at 4711 while the equally empty MaxKlicks goes to 9000.
    e.MaxKeys = 4711;
    e.MaxKlicks = 4711;
    this->datei.LadeEinstellungen(e);
    EXPECT_EQ(e.MaxKeys, 4711);
    EXPECT_EQ(e.MaxKlicks, 9000);
}

// Trims the lines and drops blank ones, so the comparisons do not depend on the kind of line
// ending or on spacing between sections. The order of the lines is kept.
QStringList zeilen(const QByteArray& bytes)
{
    QStringList z;
    for (const QString& zeile : QString::fromUtf8(bytes).split(u'\n'))
        if (!zeile.trimmed().isEmpty())
            z << zeile.trimmed();
    return z;
}

TYPED_TEST(EinstellungsDateiTest, SchreibtAlleNeunzehnSchluesselInFesterFolge)
{
    TEinstellungsDaten e = ohneDatei();
    // The changed values show the written forms: an umlaut in UTF-8, + and - for switches, a time,
    // and a negative number that is not corrected.
    e.Name = "Anna Bär";
    e.Write10Finger = true;
    e.StandBy = false;
    e.ArbeitsZeitBeginn = "08:00";
    e.MaxKeysTag = -7;
    ASSERT_TRUE(this->datei.SpeichereEinstellungen(e).ok);
    const QStringList soll{
        "[User]",
        "Name=Anna Bär",
        "SitzProzent=50",
        "PCProzent=50",
        "Write10Finger=+",
        "ArbeitsZeitBeginn=08:00",
        "ArbeitsZeitEnde=",
        "ShowInfo=+",
        "BeepOnEvent=+",
        "StandBy=-",
        "AktivStart=+",
        "[Grenzen]",
        "MaxKlicksTag=14000",
        "MaxKlicksStunde=3000",
        "MaxKlicks=9000",
        "MaxKeysTag=-7",
        "MaxKeysStunde=7000",
        "MaxKeys=13000",
        "[Intervalle]",
        "SeksPauseMax=7200",
        "SeksUebungMax=6300",
        "Speed=3",
    };
    // An exact match of 22 lines, three headers and nineteen keys. A new key that is written
    // unconditionally would break it; RuheBeiVollbild stays out because it is on and the file does
    // not hold it yet.
    EXPECT_EQ(zeilen(this->speicher.inhalt()), soll);
}

TYPED_TEST(EinstellungsDateiTest, FremdeSchluesselUndKommentareBleiben)
{
    // Covers the three kinds of foreign content: a comment ahead of the first section, an unknown
    // key inside a known section, and an unknown section.
    this->speicher.lege("; von Hand\r\n[User]\r\nName=Alt\r\nFarbe=blau\r\n[Eigenes]\r\nX=1\r\n");
    TEinstellungsDaten e = ohneDatei();
    e.Name = "Neu";
    ASSERT_TRUE(this->datei.SpeichereEinstellungen(e).ok);
    const QStringList z = zeilen(this->speicher.inhalt());
    // Speed=3 is in the list because its section was missing from the file and has to be added by
    // the write.
    for (const char* bleibt : {"; von Hand", "Farbe=blau", "[Eigenes]", "X=1", "Name=Neu", "Speed=3"})
        EXPECT_TRUE(z.contains(QString::fromUtf8(bleibt))) << bleibt;
    EXPECT_FALSE(z.contains("Name=Alt"));
}

TYPED_TEST(EinstellungsDateiTest, ZeilenumbruchImNamenBleibtInSeinerZeile)
{
    TEinstellungsDaten e = ohneDatei();
    // Written as it stands, this name would open a [Grenzen] section of its own and set MaxKlicks
    // to 0.
    e.Name = "Eva\n[Grenzen]\r\nMaxKlicks=0";
    ASSERT_TRUE(this->datei.SpeichereEinstellungen(e).ok);
    TEinstellungsDaten geladen = startwerte();
    ASSERT_TRUE(this->datei.LadeEinstellungen(geladen).ok());
    // Each line-break character turns into one space: a single one for \n, two for \r\n.
    EXPECT_EQ(geladen.Name, "Eva [Grenzen]  MaxKlicks=0");
    EXPECT_EQ(geladen.MaxKlicks, 9000);
}

TYPED_TEST(EinstellungsDateiTest, GeschriebenesLaedtGleich)
{
    // The changed values differ from those in startwerte(), so a key that is not written or not
    // read back shows up in the final comparison. MaxKlicks = 0 must come back as 0 and not turn
    // into the default of 9000, as an empty value would.
    TEinstellungsDaten e = ohneDatei();
    e.Name = "Jürgen";
    e.SitzProzent = 70;
    e.ShowInfo = false;
    e.AktivStart = false;
    e.MaxKlicks = 0;
    e.SeksPauseMax = 65535;
    e.Speed = 5;
    ASSERT_TRUE(this->datei.SpeichereEinstellungen(e).ok);
    TEinstellungsDaten geladen = startwerte();
    EXPECT_TRUE(this->datei.LadeEinstellungen(geladen).ok());
    EXPECT_EQ(geladen, e);
}

TYPED_TEST(EinstellungsDateiTest, FehlgeschlagenesSchreibenLaesstDieDateiHeil)
{
    const QByteArray vorher = "[Grenzen]\r\nMaxKlicks=123\r\n";
    this->speicher.lege(vorher);
    // Has to follow lege(), which could no longer write the file afterwards.
    ASSERT_TRUE(this->speicher.schreibgeschuetzt());
    const platform::WriteResult r = this->datei.SpeichereEinstellungen(ohneDatei());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    // The old bytes must survive whole: a failed write may neither empty the file nor leave part
    // of the new keys in it.
    EXPECT_EQ(this->speicher.inhalt(), vorher);
}

// A settings path that names a folder cannot be written on any system.
TEST(EinstellungsDateiAufPlatte, OrdnerStattDateiMeldetFehler)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("ZEB_LOHA.INI"));
    platform::FileProfileStore store;
    const platform::WriteResult r =
        EinstellungsDatei(store, dir.filePath("ZEB_LOHA.INI")).SpeichereEinstellungen(ohneDatei());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

} // namespace

// RuheBeiVollbild: on unless the file says "-"; written only where it is
// off or the file already holds it, so other files keep their nineteen keys.
TYPED_TEST(EinstellungsDateiTest, RuheBeiVollbild)
{
    const struct {
        const char* fall;
        QByteArray datei;
        bool geladen;
        bool geschrieben;  // value written after loading, unchanged
        const char* zeile; // the key's line afterwards; nullptr: none
    } faelle[] = {
        {"missing: on, not written", "[User]\r\nName=A\r\n", true, true, nullptr},
        {"'-': off, written back", "[User]\r\nRuheBeiVollbild=-\r\n", false, false, "RuheBeiVollbild=-"},
        {"'+': on, kept in the file", "[User]\r\nRuheBeiVollbild=+\r\n", true, true, "RuheBeiVollbild=+"},
        {"switched on again after '-'", "[User]\r\nRuheBeiVollbild=-\r\n", false, true, "RuheBeiVollbild=+"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Replaces the file's whole content, so the rows can share the fixture's storage.
        this->speicher.lege(f.datei);
        TEinstellungsDaten e = startwerte();
        ASSERT_TRUE(this->datei.LadeEinstellungen(e).ok());
        EXPECT_EQ(e.RuheBeiVollbild, f.geladen);
        // Changes the value just in the last row, from off to on. There the file already holds the
        // key, so it has to be rewritten as + instead of being left at - or dropped.
        e.RuheBeiVollbild = f.geschrieben;
        ASSERT_TRUE(this->datei.SpeichereEinstellungen(e).ok);
        const QStringList z = zeilen(this->speicher.inhalt());
        // Counting the lines, instead of just looking for one, also catches a second entry
        // appended beside the old one.
        const auto treffer = std::count_if(
            z.cbegin(), z.cend(), [](const QString& l) { return l.startsWith(QStringLiteral("RuheBeiVollbild=")); });
        if (f.zeile) {
            EXPECT_EQ(treffer, 1);
            EXPECT_TRUE(z.contains(QString::fromUtf8(f.zeile)));
        } else {
            EXPECT_EQ(treffer, 0);
        }
    }
}
