// Start-up and shut-down order of the main window, seen through its port.
#include "monitor/lebenszyklus.h"
#include "platform/testing/memoryprofilestore.h"
#include "testhelfer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace monitor;

namespace {

// Notes the first read and every write in the window's call log.
class ProtokollSpeicher final : public platform::ProfileStore {
public:
    explicit ProtokollSpeicher(std::vector<QString>& log) : m_log(log) {}
    QString getString(const QString& file, const QString& section, const QString& key, const QString& def,
                      int bufferSize) override
    {
        if (!m_gelesen)
            m_log.push_back("laden");
        m_gelesen = true;
        return inhalt.getString(file, section, key, def, bufferSize);
    }
    platform::WriteResult writeStrings(const QString& file, const std::vector<platform::ProfileEntry>& e) override
    {
        m_log.push_back("speichern");
        return inhalt.writeStrings(file, e);
    }
    QStringList sections(const QString& file) override { return inhalt.sections(file); }

    platform::testing::MemoryProfileStore inhalt;

private:
    std::vector<QString>& m_log;
    bool m_gelesen = false;
};

class ProtokollFenster final : public HauptfensterPort {
public:
    explicit ProtokollFenster(std::vector<QString>& log) : m_log(log) {}
    void zufallInitialisieren() override { m_log.push_back("zufall"); }
    void farbtiefePruefen() override
    {
        m_log.push_back("farbtiefe");
        if (beiFarbtiefe)
            beiFarbtiefe();
    }
    void titelbildLaden() override { m_log.push_back("titelbild"); }
    void fensterZeigen() override { m_log.push_back("zeigen"); }
    void hilfedateiSetzen(const QString& pfad) override { m_log.push_back("hilfe " + pfad); }
    bool hooksRegistrieren() override
    {
        m_log.push_back("hooks");
        return hooksGehen;
    }
    void hooksEntfernen() override { m_log.push_back("unhook"); }
    void beendenAnfordern(int code) override { m_log.push_back(QStringLiteral("beenden %1").arg(code)); }
    void meldung(const QString& text) override { m_log.push_back("meldung " + text); }
    void fehler(const QString& text) override
    {
        m_log.push_back("fehler " + text);
        if (beiFehler)
            beiFehler();
    }
    void stoerungAusgeben(const QString& text) override { m_log.push_back("stderr " + text); }
    bool willkommenZeigen(bool showInfo) override
    {
        m_log.push_back(QStringLiteral("willkommen %1").arg(showInfo));
        if (beiWillkommen)
            beiWillkommen();
        return cbShowInfo;
    }
    void startKnopfAnzeigen(bool aktiv) override { m_log.push_back(QStringLiteral("startknopf %1").arg(aktiv)); }
    void captionSetzen(const QString& caption) override { m_log.push_back("caption " + caption); }
    bool frage(const QString& text) override
    {
        m_log.push_back("frage " + text);
        return antwortJa;
    }

    bool hooksGehen = true;
    bool cbShowInfo = true;
    // What happens while a box or page is open (its nested loop runs).
    std::function<void()> beiFarbtiefe;
    std::function<void()> beiFehler;
    std::function<void()> beiWillkommen;
    bool antwortJa = true;

private:
    std::vector<QString>& m_log;
};

const QString kIni = QStringLiteral("/prog/ZEB_LOHA.INI");
const QString kHlp = QStringLiteral("/prog/ZEB_LOHA.HLP");

struct Programm {
    Programm()
        : reminder(uhr), monitor(uhr, beep, zustand), speicher(log), datei(speicher, kIni), fenster(log),
          leben(monitor, datei, fenster, kHlp)
    {
        reminder.anschliessen(monitor);
    }
    void ini(const QByteArray& text) { speicher.inhalt.setFileBytes(kIni, text); }
    TestUhr uhr{um(4, 8, 0, 0)};
    platform::testing::FakeBeep beep;
    ProtokollReminder reminder;
    Programmzustand zustand;
    Monitor monitor;
    std::vector<QString> log;
    ProtokollSpeicher speicher;
    EinstellungsDatei datei;
    ProtokollFenster fenster;
    Lebenszyklus leben;
};

std::vector<QString> anfang()
{
    return {"zufall", "farbtiefe", "titelbild", "zeigen", "hilfe " + kHlp, "laden", "hooks"};
}

std::vector<QString> mit(std::vector<QString> v, std::initializer_list<QString> mehr)
{
    v.insert(v.end(), mehr);
    return v;
}

TEST(Lebenszyklus, FormCreateReihenfolge)
{
    struct Fall {
        const char* name;
        std::function<void(Programm&)> vorher;
        std::vector<QString> erwartet;
        bool aktiv;
    };
    const QString caption = "caption " + kProgrammTitel;
    const std::vector<Fall> faelle{
        {"no file: welcome dialogs, monitor on", [](Programm&) {},
         mit(anfang(), {"willkommen 1", "startknopf 1", caption}), true},
        {"ShowInfo off: no welcome dialog", [](Programm& p) { p.ini("[User]\nShowInfo=-\n"); },
         mit(anfang(), {"startknopf 1", caption}), true},
        {"AktivStart off: the monitor stays stopped", [](Programm& p) { p.ini("[User]\nAktivStart=-\n"); },
         mit(anfang(), {"willkommen 1", caption}), false},
        {"hooks refused: message, end with code 1, nothing more", [](Programm& p) { p.fenster.hooksGehen = false; },
         mit(anfang(), {"meldung " + hookFehlerMeldung(), "beenden 1"}), false},
        {"bad numeric value: reported, start-up goes on",
         [](Programm& p) { p.ini("[Grenzen]\nMaxKlicks=abc\n"); },
         {"zufall", "farbtiefe", "titelbild", "zeigen", "hilfe " + kHlp, "laden",
          "fehler 'abc' ist kein gültiger Integerwert", "hooks", "willkommen 1", "startknopf 1", caption},
         true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p;
        f.vorher(p);
        p.leben.FormCreate();
        EXPECT_EQ(p.log, f.erwartet);
        EXPECT_EQ(p.monitor.mainTimerEnabled(), f.aktiv);
    }
}

TEST(Lebenszyklus, WillkommenUebernimmtCBShowInfo)
{
    Programm p;
    p.fenster.cbShowInfo = false;
    p.leben.FormCreate();
    EXPECT_FALSE(p.monitor.Einstellungen.ShowInfo);
    p.leben.FormClose();
    EXPECT_EQ(p.speicher.inhalt.getString(kIni, "User", "ShowInfo", "", 200), "-");
}

TEST(Lebenszyklus, LadenSetztDieIntervallzaehlerZurueck)
{
    Programm p;
    p.ini("[Intervalle]\nSeksPauseMax=5\n");
    p.leben.FormCreate();
    p.uhr.set(um(4, 8, 1, 0)); // out of the start minute
    for (int i = 0; i < 5; ++i) {
        p.uhr.advanceMs(1000);
        p.monitor.MainTimerTimer();
    }
    ASSERT_EQ(p.reminder.gezeigt.size(), 1u) << "the fifth counted tick after loading";
    EXPECT_EQ(p.reminder.gezeigt[0].art, ekPause);
}

TEST(Lebenszyklus, BeendenFrage)
{
    EXPECT_EQ(beendenFrage(), QStringLiteral("Sie möchten \"Z.E.B. - Lockerhand\" beenden? \n\r"
                                             "Wenn Sie jetzt \u00B4Ja\u00B4 wählen, werden keine Übungen mehr "
                                             "ausgelöst!\n\rWollen Sie wirklich beenden?"));
    for (bool ja : {true, false}) {
        SCOPED_TRACE(ja);
        Programm p;
        p.leben.FormCreate();
        p.log.clear();
        p.fenster.antwortJa = ja;
        EXPECT_EQ(p.leben.FormCloseQuery(), ja);
        EXPECT_EQ(p.log, (std::vector<QString>{"frage " + beendenFrage()}));
        EXPECT_TRUE(p.monitor.mainTimerEnabled()) << "the question changes nothing";
    }
}

TEST(Lebenszyklus, SchliessenUndSitzungsende)
{
    struct Fall {
        const char* name;
        std::function<void(Lebenszyklus&)> ablauf;
        std::vector<QString> erwartet;
    };
    const std::vector<Fall> faelle{
        {"FormClose removes the hooks, then saves", [](Lebenszyklus& l) { l.FormClose(); }, {"unhook", "speichern"}},
        {"session end: no question, hooks off, saved once",
         [](Lebenszyklus& l) {
             l.sitzungsEnde();
             l.sitzungsEnde();
         },
         {"unhook", "speichern"}},
        {"a close after the session end writes nothing again",
         [](Lebenszyklus& l) {
             l.sitzungsEnde();
             l.FormClose();
         },
         {"unhook", "speichern"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p;
        p.leben.FormCreate();
        p.log.clear();
        f.ablauf(p.leben);
        EXPECT_EQ(p.log, f.erwartet);
    }
}

TEST(Lebenszyklus, NachAbgelehntenHooksWirdNichtsGeschrieben)
{
    Programm p;
    p.fenster.hooksGehen = false;
    p.leben.FormCreate();
    p.log.clear();
    p.leben.FormClose();
    p.leben.sitzungsEnde();
    EXPECT_TRUE(p.log.empty());
    EXPECT_FALSE(p.speicher.inhalt.hasFile(kIni));
}

TEST(Lebenszyklus, FehlgeschlagenesSpeichernWirdGemeldet)
{
    struct Fall {
        const char* name;
        std::function<void(Lebenszyklus&)> ende;
        std::vector<QString> vorher;
        const char* weg;
    };
    const std::vector<Fall> faelle{
        {"closed with Ja: in a box", [](Lebenszyklus& l) { l.FormClose(); }, {"unhook", "speichern"}, "fehler "},
        // Nobody is left to answer a box at the end of the session.
        {"session end: on stderr", [](Lebenszyklus& l) { l.sitzungsEnde(); }, {"unhook", "speichern"}, "stderr "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p;
        p.leben.FormCreate();
        p.speicher.inhalt.setReadOnly(kIni);
        p.log.clear();
        f.ende(p.leben);
        ASSERT_EQ(p.log.size(), 3u);
        EXPECT_EQ(std::vector<QString>(p.log.begin(), p.log.begin() + 2), f.vorher);
        EXPECT_TRUE(p.log[2].startsWith(QString::fromLatin1(f.weg) + "Die Einstellungen konnten nicht in der Datei \"" +
                                        kIni + "\" gespeichert werden.\n"))
            << p.log[2].toStdString();
        EXPECT_TRUE(p.log[2].contains("Zugriff verweigert")) << "the reason is named";
        EXPECT_TRUE(p.leben.beendet());
    }
}

TEST(Lebenszyklus, SitzungsendeWaehrendDesStartsBeendetIhn)
{
    struct Fall {
        const char* name;
        QByteArray ini;
        std::function<void(Programm&)> einrichten;
        std::vector<QString> erwartet;
        bool geschrieben;
    };
    const std::vector<Fall> faelle{
        {"in the colour warning: nothing loaded yet, so nothing is written",
         "[User]\nName=Erika\n",
         [](Programm& p) { p.fenster.beiFarbtiefe = [&p] { p.leben.sitzungsEnde(); }; },
         {"zufall", "farbtiefe"},
         false},
        {"in the box of a bad value: saved, no hooks, no welcome page",
         "[User]\nName=Erika\n[Grenzen]\nMaxKlicks=abc\n",
         [](Programm& p) { p.fenster.beiFehler = [&p] { p.leben.sitzungsEnde(); }; },
         {"zufall", "farbtiefe", "titelbild", "zeigen", "hilfe " + kHlp, "laden",
          "fehler 'abc' ist kein gültiger Integerwert", "speichern"},
         true},
        {"in the welcome pages: hooks off, saved, the monitor stays off", "[User]\nName=Erika\n",
         [](Programm& p) {
             p.fenster.cbShowInfo = false;
             p.fenster.beiWillkommen = [&p] { p.leben.sitzungsEnde(); };
         },
         mit(anfang(), {"willkommen 1", "unhook", "speichern"}), true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p;
        p.ini(f.ini);
        f.einrichten(p);
        p.leben.FormCreate();
        EXPECT_EQ(p.log, f.erwartet);
        EXPECT_TRUE(p.leben.beendet());
        EXPECT_FALSE(p.monitor.mainTimerEnabled());
        const auto wert = [&](const char* sektion, const char* key) {
            return p.speicher.inhalt.getString(kIni, sektion, key, "fehlt", 200).toStdString();
        };
        EXPECT_EQ(wert("User", "Name"), "Erika");
        if (f.geschrieben) {
            EXPECT_EQ(wert("User", "ShowInfo"), "+") << "a page nobody answered changes nothing";
            EXPECT_EQ(wert("Grenzen", "MaxKlicks"), "9000");
            EXPECT_EQ(wert("Intervalle", "Speed"), "3");
        } else {
            EXPECT_EQ(wert("Grenzen", "MaxKlicks"), "fehlt");
        }
        p.log.clear();
        p.leben.FormClose();
        EXPECT_TRUE(p.log.empty()) << "nothing more after the end";
    }
}

TEST(Lebenszyklus, DialogAenderungenWerdenSofortGeschrieben)
{
    struct Fall {
        const char* name;
        std::function<void(Programm&)> dialog;
        std::vector<QString> erwartet;
    };
    const std::vector<Fall> faelle{
        {"OK without a change writes nothing", [](Programm&) {}, {}},
        {"a changed name is written at once",
         [](Programm& p) { p.monitor.Einstellungen.Name = QStringLiteral("Jürgen"); },
         {"speichern"}},
        {"a changed limit is written at once",
         [](Programm& p) { p.monitor.Einstellungen.MaxKeys = 500; },
         {"speichern"}},
        {"after the session end nothing more is written",
         [](Programm& p) {
             p.leben.sitzungsEnde();
             p.log.clear();
             p.monitor.Einstellungen.Name = QStringLiteral("später");
         },
         {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p;
        p.ini("[User]\nName=Erika\n");
        p.leben.FormCreate();
        p.log.clear();
        f.dialog(p);
        p.leben.nachDialog();
        EXPECT_EQ(p.log, f.erwartet);
        if (!f.erwartet.empty()) {
            TEinstellungsDaten gelesen;
            p.datei.LadeEinstellungen(gelesen);
            EXPECT_EQ(gelesen, p.monitor.Einstellungen) << "the file holds what the close would write";
        }
    }
}

} // namespace
