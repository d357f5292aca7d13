#pragma once
// The activity monitor without any widget: counting of hook messages into
// the load windows, the one-second tick with its intervals and absence
// logic, and the dispatcher that decides when a reminder may be shown.
// It owns the run-time state; the Qt timer and the dialogs only drive it.

#include "monitor/einstellungen.h"
#include "monitor/reminders.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <QString>
#include <array>
#include <functional>

enum EventArt : quint8 { ekPause = 0, ekUebung = 1, ekGrenze = 2, ekAusstehend = 3 };
enum EingabeArt : quint8 { ikLinks = 0, ikRechts = 1, ikTaste = 3 };
inline constexpr quint32 HookMessage = 1158;

// Per-minute and per-hour windows, block counters and input flags.
struct Aktivitaet {
    std::array<qint32, 60> MinutenKlicks{};
    std::array<qint32, 60> MinutenKeys{};
    std::array<qint32, 24> StundenKlicks{};
    std::array<qint32, 24> StundenKeys{};
    qint32 KlicksZaehler = 0;
    qint32 KeysZaehler = 0;
    qint16 StartMinKlicks = 0;
    qint16 StartMinKeys = 0;
    qint16 StartStdKlicks = 0;
    qint16 StartStdKeys = 0;
    quint16 AktStunde = 0;
    quint16 AktMinute = 0;
    QString GrenzText;
    bool OhneEingabe = false;
    bool Eingabe1 = false;
    bool Eingabe2 = false;
};

struct TimerZustand {
    quint16 PauseSekunden = 0;
    quint16 UebungSekunden = 0;
    qint16 LeerlaufTicks = 0;
    qint16 LetzteMinute = 0;
};

class Monitor {
public:
    Monitor(const platform::Clock& clock, platform::Beep& beep, ReminderPresenter& reminders);

    // The one settings record; dialogs read and write it directly and their
    // changes take effect at once.
    TEinstellungsDaten Einstellungen;
    // True while a reminder or the exercise dialog is open.
    bool EventAktiv = false;

    void InitAktivitaet();
    // After LadeEinstellungen: the interval counters start from 0.
    void einstellungenGeladen();

    void WMEingabe(quintptr wParam); // handler of HookMessage
    void MainTimerTimer();
    void StarteEvent(EventArt art);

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
    bool bildschirmGesperrt() const { return m_gesperrt; }

    quint8 Anstehend() const { return m_anstehend; }
    const Aktivitaet& aktivitaet() const { return m_akt; }
    const TimerZustand& timerZustand() const { return m_timer; }

private:
    // Counts one message; only while MainTimer is enabled (WMEingabe).
    void ZaehleEingabe(quintptr art);
    // Days * 1440 + hour * 60 + minute of the local time t.
    static qint64 minutenStempel(const QDateTime& t);
    // Roll-over of the load windows (called by the tick).
    void NeueMinute();
    void NeueStunde();
    void NeuerTag();
    // Brings the windows up to the given local minute (days * 1440 + hour *
    // 60 + minute), catching up minutes that passed without a tick.
    void rollUeber(qint64 minutenStempel);
    // When MainTimer runs again: the windows continue from where they stood.
    void nachStillstandFortsetzen();
    void grenzenTesten();

    const platform::Clock& m_clock;
    platform::Beep& m_beep;
    ReminderPresenter& m_reminders;
    Aktivitaet m_akt;
    TimerZustand m_timer;
    quint8 m_anstehend = 0;
    bool m_mainTimerEnabled = false;
    qint64 m_gerolltBis = 0; // local minute the windows were last rolled to
    // Window sums as the limits see them, kept up to date by each count and
    // recomputed after a roll-over, so a hook message costs a few additions.
    struct Summen {
        qint64 minutenKlicks = 0, minutenKeys = 0, stundenKlicks = 0, stundenKeys = 0;
    };
    Summen m_summen;
    bool m_summenGueltig = false;
    std::function<void(bool)> m_timerListener;
    std::function<bool()> m_vollbild;
    bool m_gesperrt = false;
};
