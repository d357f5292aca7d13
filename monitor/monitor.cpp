// The one-second tick with its intervals and absence logic, the reminder
// dispatcher and the start/stop switch.
#include "monitor/monitor.h"

#include "platform/everysecond.h"

#include <limits>
#include <utility>

namespace monitor {

namespace {

constexpr quint8 bit(EventArt art)
{
    return static_cast<quint8>(1u << art);
}

// The three kinds that stand for a real reminder.
constexpr quint8 kErinnerungen = bit(ekPause) | bit(ekUebung) | bit(ekGrenze);

constexpr qint16 kAbwesendNach = 300;

} // namespace

Monitor::Monitor(const platform::Clock& clock, platform::Beep& beep, Programmzustand& zustand)
    : Einstellungen(zustand.Einstellungen), EventAktiv(zustand.EventAktiv), m_clock(clock), m_beep(beep)
{
}

void Monitor::einstellungenGeladen()
{
    m_timer.PauseSekunden = 0;
    m_timer.UebungSekunden = 0;
}

ZEB_EVERY_SECOND void Monitor::MainTimerTimer()
{
    // A tick queued before the timer was stopped (a reminder opening, the
    // monitor switched off) may still arrive from a nested event loop.
    if (!m_mainTimerEnabled)
        return;

    // Every second: plain numbers, no date arithmetic.
    const platform::Instant jetzt = m_clock.instant();
    m_akt.AktStunde = static_cast<quint16>(jetzt.hour());
    m_akt.AktMinute = static_cast<quint16>(jetzt.minute());
    rollUeber(uhrstand(jetzt));

    if (Einstellungen.StandBy) {
        if (m_akt.OhneEingabe) {
            // Held above the threshold however long the absence lasts.
            if (m_timer.LeerlaufTicks < std::numeric_limits<qint16>::max())
                ++m_timer.LeerlaufTicks;
        } else {
            m_timer.LeerlaufTicks = 0;
        }
        m_akt.OhneEingabe = true;
        if (m_timer.LeerlaufTicks > kAbwesendNach || m_gesperrt)
            return;
    }

    if (m_akt.Eingabe1)
        m_akt.Eingabe1 = false;
    else
        m_akt.Eingabe2 = false;

    ++m_timer.PauseSekunden;
    ++m_timer.UebungSekunden;
    if (m_timer.PauseSekunden >= Einstellungen.SeksPauseMax) {
        m_timer.PauseSekunden = 0;
        if (Einstellungen.SeksPauseMax > 0)
            StarteEvent(ekPause);
    }
    if (m_timer.UebungSekunden >= Einstellungen.SeksUebungMax) {
        m_timer.UebungSekunden = 0;
        if (Einstellungen.SeksUebungMax > 0)
            StarteEvent(ekUebung);
    }
    // Only a real reminder is retried; the "show what waits" request alone
    // would beep and use up a minute for nothing.
    if (m_anstehend & kErinnerungen)
        StarteEvent(ekAusstehend);
    else
        m_anstehend = 0;
}

void Monitor::StarteEvent(EventArt art)
{
    m_anstehend |= bit(art);
    if (EventAktiv)
        return;
    if (static_cast<qint16>(m_akt.AktMinute) == m_timer.LetzteMinute)
        return;
    if (Einstellungen.RuheBeiVollbild && m_vollbild && m_vollbild())
        return;
    if (m_akt.Eingabe1 || m_akt.Eingabe2) {
        m_beep.beep();
        return;
    }
    m_timer.LetzteMinute = static_cast<qint16>(m_akt.AktMinute);

    EventArt zeige = art;
    if (art == ekAusstehend) {
        m_anstehend &= static_cast<quint8>(~bit(ekAusstehend));
        // Later tests override earlier ones: limit before exercise before pause.
        if (m_anstehend & bit(ekPause))
            zeige = ekPause;
        if (m_anstehend & bit(ekUebung))
            zeige = ekUebung;
        if (m_anstehend & bit(ekGrenze))
            zeige = ekGrenze;
    }

    setMainTimerEnabled(false);
    EventAktiv = true;
    if (zeige != ekAusstehend) {
        m_anstehend &= static_cast<quint8>(~bit(zeige));
        if (Einstellungen.BeepOnEvent)
            m_beep.beep();
    }
    if (zeige == ekAusstehend) {
        // Nothing to show: the request only used up the minute.
        EventAktiv = false;
        setMainTimerEnabled(true);
        return;
    }
    QString grenzText;
    if (zeige == ekGrenze)
        std::swap(grenzText, m_akt.GrenzText);
    // Announced last: a listener may close the reminder before emit returns.
    m_erinnerungOffen = true;
    emit erinnerungFaellig(zeige, grenzText);
}

void Monitor::erinnerungGeschlossen()
{
    if (!m_erinnerungOffen)
        return;
    m_erinnerungOffen = false;
    EventAktiv = false;
    setMainTimerEnabled(true);
}

bool Monitor::SBStartClick()
{
    setMainTimerEnabled(!m_mainTimerEnabled);
    return m_mainTimerEnabled;
}

void Monitor::setMainTimerEnabled(bool enabled)
{
    if (enabled == m_mainTimerEnabled)
        return;
    m_mainTimerEnabled = enabled;
    if (enabled)
        nachStillstandFortsetzen();
    if (m_timerListener)
        m_timerListener(enabled);
}

} // namespace monitor
