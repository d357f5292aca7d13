// The settings record: defaults, the reading rules of each key, and the
// written form of all nineteen keys.
#include "monitor/einstellungen.h"
#include "testspeicher.h"

#include <gtest/gtest.h>

namespace {

const QString kIni = QStringLiteral("/prog/ZEB_LOHA.INI");

// The record as the start-up reset leaves it, before the file is read.
TEinstellungsDaten startwerte()
{
    TEinstellungsDaten e;
    SetzeStandardwerte(e);
    e.ShowInfo = true;
    e.Speed = 3;
    return e;
}

// The record after loading an empty file.
TEinstellungsDaten ohneDatei()
{
    TEinstellungsDaten e = startwerte();
    e.SitzProzent = 50;
    e.PCProzent = 50;
    return e;
}

struct Eintrag {
    const char* section;
    const char* key;
    QString value;
};

struct LadeFall {
    const char* name;
    std::vector<Eintrag> datei;
    std::function<void(TEinstellungsDaten&)> erwartet; // changes against ohneDatei()
    QStringList fehler;
};

TEST(Einstellungen, LadeRegeln)
{
    const QString lang(250, u'x');
    const std::vector<LadeFall> faelle{
        {"no file: the defaults", {}, [](auto&) {}, {}},
        {"ShowInfo 0 is true", {{"User", "ShowInfo", "0"}}, [](auto&) {}, {}},
        {"ShowInfo - is false", {{"User", "ShowInfo", "-"}}, [](auto& e) { e.ShowInfo = false; }, {}},
        {"Write10Finger 1 is false", {{"User", "Write10Finger", "1"}}, [](auto&) {}, {}},
        {"Write10Finger + is true", {{"User", "Write10Finger", "+"}}, [](auto& e) { e.Write10Finger = true; },
         {}},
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
         [](auto& e) { e.SeksUebungMax = 0; }, {}},
        {"bad MaxKlicks: message, its value kept, later keys still load",
         {{"Grenzen", "MaxKlicks", "abc"}, {"Grenzen", "MaxKeysTag", "100"}, {"Intervalle", "Speed", "5"}},
         [](auto& e) {
             e.MaxKeysTag = 100;
             e.Speed = 5;
         },
         {"'abc' ist kein gültiger Integerwert"}},
        {"SeksUebungMax 70000 is out of range",
         {{"Intervalle", "SeksUebungMax", "70000"}, {"Intervalle", "Speed", "2"}},
         [](auto& e) { e.Speed = 2; }, {"Bereichsüberschreitung"}},
        {"two bad values: two messages in file order",
         {{"User", "SitzProzent", "40000"}, {"Intervalle", "SeksPauseMax", "-1"}, {"Grenzen", "MaxKeys", "1e3"}},
         [](auto& e) { e.SitzProzent = 0; }, {"Bereichsüberschreitung", "'1e3' ist kein gültiger Integerwert",
                                               "Bereichsüberschreitung"}},
        {"ArbeitsZeitBeginn takes five characters",
         {{"User", "ArbeitsZeitBeginn", "08:00:00"}, {"User", "ArbeitsZeitEnde", "17:30"}},
         [](auto& e) {
             e.ArbeitsZeitBeginn = "08:00";
             e.ArbeitsZeitEnde = "17:30";
         },
         {}},
        {"a 250-character name loads as 199", {{"User", "Name", lang}},
         [lang](auto& e) { e.Name = lang.left(199); }, {}},
        {"umlauts in the name", {{"User", "Name", "Jürgen Groß"}}, [](auto& e) { e.Name = "Jürgen Groß"; }, {}},
        {"no bounds beyond the type: Speed 9, negative percent and limits",
         {{"Intervalle", "Speed", "9"}, {"User", "PCProzent", "-1"}, {"Grenzen", "MaxKlicksTag", "-2147483648"},
          {"Grenzen", "MaxKlicksStunde", "+12"}, {"Intervalle", "SeksPauseMax", "65535"}},
         [](auto& e) {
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
             e.PCProzent = 0;
         },
         {"Bereichsüberschreitung"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TestSpeicher s;
        for (const auto& x : f.datei)
            s.setze(x.section, x.key, x.value);
        TEinstellungsDaten e = startwerte();
        const LadeErgebnis r = EinstellungsDatei(s, kIni).LadeEinstellungen(e);
        TEinstellungsDaten erwartet = ohneDatei();
        f.erwartet(erwartet);
        EXPECT_EQ(e, erwartet);
        EXPECT_EQ(r.fehler, f.fehler);
    }
}

// MaxKeys has no default of its own: empty keeps what the record held.
TEST(Einstellungen, LeeresMaxKeysBehaeltDenWert)
{
    TestSpeicher s;
    s.setze("Grenzen", "MaxKeys", "");
    TEinstellungsDaten e = startwerte();
    e.MaxKeys = 4711;
    e.MaxKlicks = 4711;
    EinstellungsDatei(s, kIni).LadeEinstellungen(e);
    EXPECT_EQ(e.MaxKeys, 4711);
    EXPECT_EQ(e.MaxKlicks, 9000);
}

TEST(Einstellungen, SchreibtAlleNeunzehnSchluesselInFesterFolge)
{
    TestSpeicher s;
    TEinstellungsDaten e = ohneDatei();
    e.Name = "Anna Bär";
    e.Write10Finger = true;
    e.StandBy = false;
    e.ArbeitsZeitBeginn = "08: 0";
    e.MaxKeysTag = -7;
    ASSERT_TRUE(EinstellungsDatei(s, kIni).SpeichereEinstellungen(e).ok);
    EXPECT_EQ(s.schreibAufrufe, 1) << "one atomic replacement";
    std::vector<std::tuple<QString, QString, QString>> ist;
    for (const auto& x : s.geschrieben)
        ist.emplace_back(x.section, x.key, x.value);
    const std::vector<std::tuple<QString, QString, QString>> soll{
        {"User", "Name", "Anna Bär"},        {"User", "SitzProzent", "50"},
        {"User", "PCProzent", "50"},         {"User", "Write10Finger", "+"},
        {"User", "ArbeitsZeitBeginn", "08: 0"}, {"User", "ArbeitsZeitEnde", ""},
        {"User", "ShowInfo", "+"},           {"User", "BeepOnEvent", "+"},
        {"User", "StandBy", "-"},            {"User", "AktivStart", "+"},
        {"Grenzen", "MaxKlicksTag", "14000"}, {"Grenzen", "MaxKlicksStunde", "3000"},
        {"Grenzen", "MaxKlicks", "9000"},    {"Grenzen", "MaxKeysTag", "-7"},
        {"Grenzen", "MaxKeysStunde", "7000"}, {"Grenzen", "MaxKeys", "13000"},
        {"Intervalle", "SeksPauseMax", "7200"}, {"Intervalle", "SeksUebungMax", "6300"},
        {"Intervalle", "Speed", "3"},
    };
    EXPECT_EQ(ist, soll);
}

TEST(Einstellungen, ZeilenumbruchImNamenBleibtInSeinerZeile)
{
    TestSpeicher s;
    TEinstellungsDaten e = ohneDatei();
    e.Name = "Eva\n[Grenzen]\r\nMaxKlicks=0";
    ASSERT_TRUE(EinstellungsDatei(s, kIni).SpeichereEinstellungen(e).ok);
    EXPECT_EQ(s.geschrieben.front().value, "Eva [Grenzen]  MaxKlicks=0");
}

TEST(Einstellungen, GeschriebenesLaedtGleich)
{
    TestSpeicher s;
    TEinstellungsDaten e = ohneDatei();
    e.Name = "Jürgen";
    e.SitzProzent = 70;
    e.ShowInfo = false;
    e.AktivStart = false;
    e.MaxKlicks = 0;
    e.SeksPauseMax = 65535;
    e.Speed = 5;
    const EinstellungsDatei datei(s, kIni);
    ASSERT_TRUE(datei.SpeichereEinstellungen(e).ok);
    TEinstellungsDaten geladen = startwerte();
    EXPECT_TRUE(datei.LadeEinstellungen(geladen).ok());
    EXPECT_EQ(geladen, e);
}

} // namespace
