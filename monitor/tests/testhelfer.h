#pragma once
// Stand-ins for the clock, the bell and the reminder dialogs, and a small
// simulation fixture that drives the monitor tick by tick.

#include "monitor/monitor.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"

#include <QByteArray>
#include <QDateTime>
#include <functional>
#include <ostream>
#include <vector>

#include <ctime>

using TestUhr = platform::testing::FakeClock;

// Local wall-clock time in March 2024; a jump of the clock (suspend,
// daylight saving, a manual change) is just a set().
inline QDateTime um(int tag, int h, int m, int s = 0, int ms = 0)
{
    return QDateTime(QDate(2024, 3, tag), QTime(h, m, s, ms));
}

// The process's time zone for one test, as a POSIX zone text so that no
// zone file is needed; the one before comes back at the end.
class Zeitzone final {
public:
    explicit Zeitzone(const char* posix) : m_hatte(qEnvironmentVariableIsSet("TZ")), m_vorher(qgetenv("TZ"))
    {
        qputenv("TZ", posix);
        ::tzset();
    }
    ~Zeitzone()
    {
        if (m_hatte)
            qputenv("TZ", m_vorher);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    Zeitzone(const Zeitzone&) = delete;
    Zeitzone& operator=(const Zeitzone&) = delete;

private:
    bool m_hatte;
    QByteArray m_vorher;
};

struct Gezeigt {
    monitor::EventArt art;
    QDateTime wann;
    QString grenzText;
    bool operator==(const Gezeigt&) const = default;
};

inline void PrintTo(const Gezeigt& g, std::ostream* os)
{
    *os << int(g.art) << "@" << g.wann.toString("dd. HH:mm:ss").toStdString() << " " << g.grenzText.toStdString();
}

// Stands in for the reminder dialogs: records each reminder the monitor
// announces with the clock time it appeared at; währendDessen runs while
// the "dialog" is open, as a nested event loop would; then it closes.
class ProtokollReminder final {
public:
    explicit ProtokollReminder(const TestUhr& uhr) : m_uhr(uhr) {}
    void anschliessen(monitor::Monitor& monitor)
    {
        QObject::connect(&monitor, &monitor::Monitor::erinnerungFaellig, &monitor,
                         [this, &monitor](monitor::EventArt art, const QString& text) {
                             gezeigt.push_back({art, m_uhr.now(), text});
                             if (waehrendDessen)
                                 waehrendDessen();
                             monitor.erinnerungGeschlossen();
                         });
    }

    std::vector<Gezeigt> gezeigt;
    std::function<void()> waehrendDessen;

private:
    const TestUhr& m_uhr;
};

// A monitor switched on at a given time with the built-in defaults, or with
// the settings the test sets before start().
class MonitorSim {
public:
    explicit MonitorSim(QDateTime start = um(4, 9, 0, 30))
        : uhr(std::move(start)), reminder(uhr), monitor(uhr, beep, zustand)
    {
        reminder.anschliessen(monitor);
        monitor.InitAktivitaet();
        monitor.einstellungenGeladen();
    }
    void start()
    {
        monitor.setMainTimerEnabled(false);
        monitor.SBStartClick();
    }
    // One second passes, then the timer ticks.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            uhr.advanceMs(1000);
            monitor.MainTimerTimer();
        }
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
    monitor::TEinstellungsDaten& e() { return monitor.Einstellungen; }
    const monitor::Aktivitaet& akt() const { return monitor.aktivitaet(); }
    // Sum of the hourly window as the limit test sees it.
    qint64 stundenKlicks() const
    {
        qint64 s = 0;
        for (int i = akt().StartMinKlicks(); i < int(monitor::kMinutenFenster); ++i)
            s += akt().MinutenKlicks()[static_cast<std::size_t>(i)];
        return s;
    }
    qint64 minutenKlicksSumme() const
    {
        qint64 s = 0;
        for (qint32 v : akt().MinutenKlicks())
            s += v;
        return s;
    }
    // All 24 hour slots, whatever a fired limit leaves out.
    qint64 tagesKlicksSumme() const
    {
        qint64 s = 0;
        for (qint32 v : akt().StundenKlicks())
            s += v;
        return s;
    }
    qint64 tagesKlicks() const
    {
        qint64 s = 0;
        for (int i = akt().StartStdKlicks(); i < int(monitor::kStundenFenster); ++i)
            s += akt().StundenKlicks()[static_cast<std::size_t>(i)];
        return s;
    }

    TestUhr uhr;
    platform::testing::FakeBeep beep;
    ProtokollReminder reminder;
    monitor::Programmzustand zustand;
    monitor::Monitor monitor;
};
