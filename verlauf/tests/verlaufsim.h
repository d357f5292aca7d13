#pragma once
// A monitor and its history on one fake clock, in a temporary folder: the
// test sets the clock to a moment, the second's tick runs as in the program
// (history first, then the monitor), and input goes through the monitor.
// The zone is Berlin's, so the summer-time days are real ones.

#include "monitor/monitor.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"
#include "verlauf/abfragen.h"
#include "verlauf/aufzeichnung.h"

#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

inline const bool kBerlinerZeit = [] {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    return true;
}();

class VerlaufSim {
public:
    explicit VerlaufSim(const QDateTime& start, const QString& pfad = {})
        : uhr(start), monitor(uhr, beep, zustand),
          aufzeichnung(uhr, zustand.Einstellungen, pfad.isEmpty() ? ordner.filePath("verlauf.sqlite") : pfad)
    {
        monitor.InitAktivitaet();
        monitor.einstellungenGeladen();
        // No limit and no interval fires by itself; reminders come when asked.
        auto& e = zustand.Einstellungen;
        e.MaxKlicks = e.MaxKeys = e.MaxKlicksStunde = e.MaxKeysStunde = e.MaxKlicksTag = e.MaxKeysTag = 0;
        e.SeksPauseMax = 0;
        e.SeksUebungMax = 0;
        e.StandBy = false;
        e.Write10Finger = false;
        monitor.setEingabeListener([this](quintptr art) { aufzeichnung.eingabe(art); });
        QObject::connect(&monitor, &monitor::Monitor::erinnerungFaellig, &monitor, [this](monitor::EventArt art) {
            aufzeichnung.erinnerungGezeigt(art);
            aufzeichnung.erinnerungBeantwortet(uebungNehmen);
            monitor.erinnerungGeschlossen();
        });
        aufzeichnung.setProtokoll([this](const QString& zeile) { protokoll << zeile; });
        aufzeichnung.setHinweis([this](const QString& text) { hinweise << text; });
        aufzeichnung.oeffnen();
        monitor.SBStartClick();
    }

    // The clock reads t, and the second's tick runs.
    void um(const QDateTime& t)
    {
        uhr.set(t);
        aufzeichnung.sekunde(lage);
        monitor.MainTimerTimer();
    }
    void tasten(int n)
    {
        for (int i = 0; i < n; ++i)
            monitor.WMEingabe(ikTaste);
    }
    void klicks(int n)
    {
        for (int i = 0; i < n; ++i)
            monitor.WMEingabe(ikLinks);
    }
    // One minute of input beginning at t (ticked at its first second).
    void minute(const QDateTime& t, int keys, int clicks)
    {
        um(t);
        tasten(keys);
        klicks(clicks);
    }
    // A reminder the dispatcher shows now: two quiet ticks first, as it asks.
    void erinnerung(const QDateTime& t, monitor::EventArt art, bool uebung)
    {
        um(t);
        um(t.addSecs(1));
        um(t.addSecs(2));
        uebungNehmen = uebung;
        monitor.StarteEvent(art);
    }

    verlauf::Abfragen abfragen() { return verlauf::Abfragen(aufzeichnung.datei()); }

    QTemporaryDir ordner;
    platform::testing::FakeClock uhr;
    platform::testing::FakeBeep beep;
    monitor::Programmzustand zustand;
    monitor::Monitor monitor;
    verlauf::Aufzeichnung aufzeichnung;
    verlauf::Lage lage;
    bool uebungNehmen = false;
    QStringList protokoll;
    QStringList hinweise;
};

inline QDateTime lokal(int jahr, int monat, int tag, int h, int m, int s = 0)
{
    return QDateTime(QDate(jahr, monat, tag), QTime(h, m, s));
}
