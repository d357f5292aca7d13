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

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The file-size limit stands for a full disk: writes beyond it fail (with
// the signal ignored) as they would on a full file system.
class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_alt);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        setzen(bytes);
    }
    void setzen(rlim_t bytes)
    {
        rlimit neu = m_alt;
        neu.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    void aufheben() { ::setrlimit(RLIMIT_FSIZE, &m_alt); }
    ~Dateigrenze()
    {
        aufheben();
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_alt{};
    void (*m_signal)(int) = nullptr;
};

// Two copies of the program, each a process of its own, begun together:
// kopie(k) runs in copy k (0 or 1) and says whether all went well there.
template <class Kopie> QList<bool> zweiKopien(Kopie kopie)
{
    int start[2];
    if (::pipe(start) != 0)
        return {false, false};
    pid_t kinder[2];
    for (int k = 0; k < 2; ++k) {
        kinder[k] = ::fork();
        if (kinder[k] == 0) {
            ::close(start[1]);
            char c;
            (void)::read(start[0], &c, 1);
            ::_exit(kopie(k) ? 0 : 1);
        }
    }
    ::close(start[0]);
    ::close(start[1]); // wakes both
    QList<bool> gut;
    for (pid_t kind : kinder) {
        int status = 0;
        gut << (kind > 0 && ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return gut;
}
