#pragma once
// The activity monitor without any widget: counting of hook messages into
// the load windows, the one-second tick with its intervals and absence
// logic, and the dispatcher that decides when a reminder may be shown.
// It owns the run-time state; the Qt timer and the dialogs only drive it.
// A due reminder is only announced (erinnerungFaellig): the monitor opens
// no dialog and runs no event loop; it waits, timer stopped, until told
// that the reminder has closed (erinnerungGeschlossen).

#include "monitor/einstellungen.h"
#include "monitor/programmzustand.h"
#include "platform/clock.h"
#include "platform/hookprotocol.h"
#include "platform/services.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <limits>

namespace monitor {

enum EventArt : quint8 { ekPause = 0, ekUebung = 1, ekGrenze = 2, ekAusstehend = 3 };

// The hourly window holds the last 60 minutes, the daily one the hours of
// the day.
inline constexpr std::size_t kMinutenFenster = 60;
inline constexpr std::size_t kStundenFenster = 24;

// What the load windows count; their counts are indexed by it.
enum class Zaehlart : quint8 { Klicks = 0, Keys = 1 };
inline constexpr std::array<Zaehlart, 2> kZaehlarten{Zaehlart::Klicks, Zaehlart::Keys};

// The windows and the block counter of one kind of input.
struct Zaehlung {
    std::array<qint32, kMinutenFenster> Minuten{}; // the last slot is the current minute
    std::array<qint32, kStundenFenster> Stunden{}; // slot h: while the clock read hour h
    qint32 Zaehler = 0;                            // towards the block limit
    qint16 StartMin = 0;                           // first minute slot the hourly limit sees
    qint16 StartStd = 0;                           // first hour slot the daily limit sees
};

// Per-minute and per-hour windows, block counters and input flags.
struct Aktivitaet {
    std::array<Zaehlung, kZaehlarten.size()> zaehlungen{};
    quint16 AktStunde = 0;
    quint16 AktMinute = 0;
    QString GrenzText;
    bool OhneEingabe = false;
    bool Eingabe1 = false;
    bool Eingabe2 = false;

    Zaehlung& von(Zaehlart art) { return zaehlungen[std::size_t(art)]; }
    const Zaehlung& von(Zaehlart art) const { return zaehlungen[std::size_t(art)]; }
    // The counts under their original names.
    const auto& MinutenKlicks() const { return von(Zaehlart::Klicks).Minuten; }
    const auto& MinutenKeys() const { return von(Zaehlart::Keys).Minuten; }
    const auto& StundenKlicks() const { return von(Zaehlart::Klicks).Stunden; }
    const auto& StundenKeys() const { return von(Zaehlart::Keys).Stunden; }
    qint32 KlicksZaehler() const { return von(Zaehlart::Klicks).Zaehler; }
    qint32 KeysZaehler() const { return von(Zaehlart::Keys).Zaehler; }
    qint16 StartMinKlicks() const { return von(Zaehlart::Klicks).StartMin; }
    qint16 StartMinKeys() const { return von(Zaehlart::Keys).StartMin; }
    qint16 StartStdKlicks() const { return von(Zaehlart::Klicks).StartStd; }
    qint16 StartStdKeys() const { return von(Zaehlart::Keys).StartStd; }
};

struct TimerZustand {
    quint16 PauseSekunden = 0;
    quint16 UebungSekunden = 0;
    qint16 LeerlaufTicks = 0;
    qint16 LetzteMinute = 0;
};

class Monitor final : public QObject {
    Q_OBJECT
public:
    // The shared state belongs to the caller and must outlive the monitor.
    Monitor(const platform::Clock& clock, platform::Beep& beep, Programmzustand& zustand);

    // The record and the flag of the shared state, under their old names.
    TEinstellungsDaten& Einstellungen;
    bool& EventAktiv;

    void InitAktivitaet();
    // After LadeEinstellungen: the interval counters start from 0.
    void einstellungenGeladen();

    void WMEingabe(quintptr wParam); // handler of HookMessage
    void MainTimerTimer();
    void StarteEvent(EventArt art);
    // The reminder announced last has closed: EventAktiv goes back and the
    // timer runs again. Without an open reminder it does nothing.
    void erinnerungGeschlossen();
    bool erinnerungOffen() const { return m_erinnerungOffen; }

    // Toggles MainTimer; returns whether it is now enabled.
    bool SBStartClick();
    bool mainTimerEnabled() const { return m_mainTimerEnabled; }
    void setMainTimerEnabled(bool enabled);
    // The Qt adapter follows the enabled state through this.
    void setTimerListener(std::function<void(bool)> listener) { m_timerListener = std::move(listener); }

    // Quiet while presenting: asked only when a reminder could start right
    // now; true holds it back as typing would, but without the beep.
    void setVollbildPruefung(std::function<bool()> pruefung) { m_vollbild = std::move(pruefung); }
    // A locked screen counts as absence at once (where StandBy is on): the
    // intervals stand still and waiting reminders are not retried.
    void setBildschirmGesperrt(bool gesperrt) { m_gesperrt = gesperrt; }
    // Told of every counted input after it was counted (the history keeps
    // it by the minute); without one, counting costs nothing more.
    void setEingabeListener(std::function<void(quintptr art)> listener) { m_eingabeListener = std::move(listener); }
    // When the hook last reported a key (milliseconds since the epoch, by
    // the monitor's clock; kKeineTaste before the first), counted or not: a
    // reminder open stops the counting, not the user's typing, and the
    // reminder takes the focus only once the keys have stopped.
    static constexpr qint64 kKeineTaste = std::numeric_limits<qint64>::min();
    qint64 letzteTaste() const { return m_letzteTaste; }

    quint8 Anstehend() const { return m_anstehend; }
    const Aktivitaet& aktivitaet() const { return m_akt; }
    const TimerZustand& timerZustand() const { return m_timer; }

signals:
    // A reminder is due: ekPause (TPauseForm), ekUebung (TUebEventForm) or
    // ekGrenze (TEventForm with LGrenze := grenzText). Whoever shows it
    // calls erinnerungGeschlossen() once it has closed.
    void erinnerungFaellig(EventArt art, const QString& grenzText);

private:
    // Counts one message; only while MainTimer is enabled (WMEingabe).
    void ZaehleEingabe(quintptr eingabe);
    // Where the clock stands for the roll-over: real minutes and hours, so
    // that a change to or from summer time neither skips nor repeats any,
    // and the local date.
    struct Uhrstand {
        qint64 minute = 0; // minutes since the epoch
        qint64 stunde = 0; // hours since the epoch, each beginning at a local minute 0
        qint64 tag = 0;    // the local date as a Julian day
        bool operator==(const Uhrstand&) const = default;
    };
    static Uhrstand uhrstand(const QDateTime& t);
    static Uhrstand uhrstand(const platform::Instant& t);
    // Roll-over of the load windows (called by the tick).
    void NeueMinute();
    void NeueStunde();
    void NeuerTag();
    // Brings the windows up to the given clock reading, catching up minutes
    // that passed without a tick.
    void rollUeber(const Uhrstand& neu);
    // When MainTimer runs again: the windows continue from where they stood.
    void nachStillstandFortsetzen();
    void grenzenTesten();

    const platform::Clock& m_clock;
    platform::Beep& m_beep;
    Aktivitaet m_akt;
    TimerZustand m_timer;
    quint8 m_anstehend = 0;
    bool m_mainTimerEnabled = false;
    bool m_erinnerungOffen = false;
    Uhrstand m_gerolltBis; // the clock reading the windows were last rolled to
    // Window sums as the limits see them, kept up to date by each count and
    // recomputed after a roll-over, so a hook message costs a few additions.
    struct Summen {
        qint64 minuten = 0, stunden = 0;
    };
    std::array<Summen, kZaehlarten.size()> m_summen;
    bool m_summenGueltig = false;
    std::function<void(bool)> m_timerListener;
    std::function<bool()> m_vollbild;
    std::function<void(quintptr)> m_eingabeListener;
    bool m_gesperrt = false;
    qint64 m_letzteTaste = kKeineTaste;
};

} // namespace monitor
