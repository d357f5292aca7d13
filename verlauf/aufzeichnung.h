#pragma once
// Aufzeichnung: keeps the monitor's counted input by the minute and writes
// it into the history file at the minute's turn, riding the program's
// one-second tick; at the end of the session the current minute too. The
// minute is the clock's UTC minute, so a clock set back, a suspend or a
// change of zone never doubles or loses a count. When the file cannot be
// written (disk full, read-only folder, locked by another copy) the history
// pauses with one line on stderr, keeps the unwritten minutes and resumes
// when it can; counting and reminders never wait for it.

#include "monitor/einstellungen.h"
#include "monitor/monitor.h"
#include "platform/clock.h"
#include "verlauf/verlaufsdatei.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace verlauf {

// The monitor as the tray shows it at a tick.
struct Lage {
    bool aus = false;       // switched off
    bool zeitPause = false; // in a pause for a while
};

class Aufzeichnung {
public:
    // An empty pfad keeps nothing: the history is switched off.
    Aufzeichnung(const platform::Clock& uhr, const monitor::TEinstellungsDaten& einstellungen, QString pfad);

    // A damaged file was moved aside: said once, in German.
    void setHinweis(std::function<void(const QString&)> hinweis) { m_hinweis = std::move(hinweis); }
    // One line on a pause and one when it resumes; stderr unless set.
    void setProtokoll(std::function<void(const QString&)> zeile) { m_protokoll = std::move(zeile); }

    // Opens the file; where that fails, the next minute's turn tries again.
    void oeffnen();
    // Once a second, before the monitor's tick.
    void sekunde(const Lage& lage);
    // Each input the monitor counted.
    void eingabe(quintptr art);
    void erinnerungGezeigt(monitor::EventArt art);
    // The reminder shown last has closed; uebung: the user took the exercise.
    void erinnerungBeantwortet(bool uebung);
    void zeitPauseBegonnen();
    // What is counted so far is written now (the window opens, the session
    // ends); later input of the same minute adds to it.
    void schreibenJetzt();
    void beenden() { schreibenJetzt(); }
    // Writes whatever waits and folds old minutes; after "Verlauf löschen".
    bool loeschen();

    // Why the history pauses, in German; empty while it writes.
    QString stoerung() const { return m_stoerung; }
    bool pausiert() const { return !m_stoerung.isEmpty(); }
    Verlaufsdatei& datei() { return m_datei; }

    // Minutes kept longer than this many days are folded into their days.
    static constexpr int kTageMitMinuten = 400;

private:
    void zeitLesen(UtcMinute& minute, int& versatz) const;
    Minutenzeile& aktuelle();
    Tageszusatz& tagHeute();
    void minuteAbschliessen();
    void schreibenVersuchen();
    void pausieren(const QString& grund);

    const platform::Clock& m_uhr;
    const monitor::TEinstellungsDaten& m_einstellungen;
    Verlaufsdatei m_datei;
    std::function<void(const QString&)> m_hinweis;
    std::function<void(const QString&)> m_protokoll;

    bool m_begonnen = false;
    UtcMinute m_minute = 0;
    int m_versatz = 0;
    Lage m_lage;
    std::optional<Minutenzeile> m_jetzt;
    // Written at the next turn, or kept while the history pauses.
    std::map<UtcMinute, Minutenzeile> m_ausstehend;
    std::map<Tagnummer, Tageszusatz> m_tageAusstehend;
    // Where the answer of the open reminder goes.
    std::optional<Minutenzeile> m_offeneErinnerung;
    Tagnummer m_gefaltetAm = -1;
    QString m_stoerung;
};

} // namespace verlauf
