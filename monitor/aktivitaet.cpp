// Counting of hook messages into the load windows, the six limit tests and
// the roll-over of the windows.
#include "monitor/monitor.h"

#include <algorithm>
#include <numeric>

namespace monitor {

namespace {

// Sums in 64 bits so that a huge limit or count can never wrap.
template <std::size_t N> qint64 fensterSumme(const std::array<qint32, N>& werte, qint16 start)
{
    const std::size_t von = std::min<std::size_t>(static_cast<std::size_t>(std::max<qint16>(start, 0)), N);
    return std::accumulate(werte.begin() + von, werte.end(), qint64{0});
}

} // namespace

// Minutes and hours are counted on UTC, which never jumps. A zone lies whole
// hours plus a fixed remainder off UTC, and summer time moves it by whole
// hours, so UTC shifted by that remainder begins its hours where the local
// clock reads minute 0, before and after a change alike.
Monitor::Uhrstand Monitor::uhrstand(const QDateTime& t)
{
    const auto abgerundet = [](qint64 zaehler, qint64 nenner) {
        return zaehler / nenner - (zaehler % nenner < 0 ? 1 : 0);
    };
    const qint64 minute = abgerundet(t.toSecsSinceEpoch(), 60);
    const qint64 versatz = abgerundet(t.offsetFromUtc(), 60);
    const qint64 rest = versatz - abgerundet(versatz, 60) * 60;
    return {minute, abgerundet(minute + rest, 60), t.date().toJulianDay()};
}

void Monitor::InitAktivitaet()
{
    SetzeStandardwerte(Einstellungen);
    Einstellungen.ShowInfo = true;
    Einstellungen.Speed = 3;

    m_akt = Aktivitaet{};
    m_summenGueltig = false;
    const QDateTime jetzt = m_clock.now();
    m_akt.AktStunde = static_cast<quint16>(jetzt.time().hour());
    m_akt.AktMinute = static_cast<quint16>(jetzt.time().minute());
    m_gerolltBis = uhrstand(jetzt);

    m_timer.LeerlaufTicks = 0;
    EventAktiv = false;
    // No reminder in the minute the program starts in.
    m_timer.LetzteMinute = static_cast<qint16>(m_akt.AktMinute);
}

void Monitor::WMEingabe(quintptr wParam)
{
    if (m_mainTimerEnabled)
        ZaehleEingabe(wParam);
}

void Monitor::ZaehleEingabe(quintptr art)
{
    m_ticksSeitEingabe = 0;
    m_akt.OhneEingabe = false;
    m_akt.Eingabe1 = true;
    m_akt.Eingabe2 = true;

    switch (art) {
    case ikLinks:
    case ikRechts:
        ++m_akt.StundenKlicks[m_akt.AktStunde];
        ++m_akt.MinutenKlicks[59];
        ++m_akt.KlicksZaehler;
        m_summen.minutenKlicks += m_akt.StartMinKlicks <= 59 ? 1 : 0;
        m_summen.stundenKlicks += m_akt.AktStunde >= m_akt.StartStdKlicks ? 1 : 0;
        break;
    case ikTaste:
        ++m_akt.StundenKeys[m_akt.AktStunde];
        ++m_akt.MinutenKeys[59];
        ++m_akt.KeysZaehler;
        m_summen.minutenKeys += m_akt.StartMinKeys <= 59 ? 1 : 0;
        m_summen.stundenKeys += m_akt.AktStunde >= m_akt.StartStdKeys ? 1 : 0;
        break;
    default:
        break;
    }
    if (m_eingabeListener)
        m_eingabeListener(art);

    if (!m_akt.GrenzText.isEmpty())
        return;
    grenzenTesten();
    if (!m_akt.GrenzText.isEmpty())
        StarteEvent(ekGrenze);
}

void Monitor::grenzenTesten()
{
    const TEinstellungsDaten& e = Einstellungen;
    const qint64 faktor = e.Write10Finger ? 1 : 2;
    if (!m_summenGueltig) {
        m_summen.minutenKlicks = fensterSumme(m_akt.MinutenKlicks, m_akt.StartMinKlicks);
        m_summen.minutenKeys = fensterSumme(m_akt.MinutenKeys, m_akt.StartMinKeys);
        m_summen.stundenKlicks = fensterSumme(m_akt.StundenKlicks, m_akt.StartStdKlicks);
        m_summen.stundenKeys = fensterSumme(m_akt.StundenKeys, m_akt.StartStdKeys);
        m_summenGueltig = true;
    }
    // The last limit reached in test order names the text; it is built only
    // then, so that counting stays cheap.
    enum class Grenze { Keine, Klicks, Keys, KlicksStunde, KeysStunde, KlicksTag, KeysTag };
    Grenze erreicht = Grenze::Keine;
    qint32 wert = 0;
    // A reached limit applies its reset even when it is 0 or less, which is
    // what switches such a limit off; only a positive one names a text.
    const auto pruefe = [&](qint64 vergleich, qint32 grenze, Grenze art) {
        if (vergleich < grenze)
            return false;
        if (grenze > 0) {
            erreicht = art;
            wert = grenze;
        }
        return true;
    };

    if (pruefe(m_akt.KlicksZaehler, e.MaxKlicks, Grenze::Klicks))
        m_akt.KlicksZaehler = 0;
    if (pruefe(m_akt.KeysZaehler * faktor, e.MaxKeys, Grenze::Keys))
        m_akt.KeysZaehler = 0;
    // A window that starts at 60 (24) is empty.
    if (pruefe(m_summen.minutenKlicks, e.MaxKlicksStunde, Grenze::KlicksStunde)) {
        m_akt.StartMinKlicks = 60;
        m_summen.minutenKlicks = 0;
    }
    if (pruefe(m_summen.minutenKeys * faktor, e.MaxKeysStunde, Grenze::KeysStunde)) {
        m_akt.StartMinKeys = 60;
        m_summen.minutenKeys = 0;
    }
    if (pruefe(m_summen.stundenKlicks, e.MaxKlicksTag, Grenze::KlicksTag)) {
        m_akt.StartStdKlicks = 24;
        m_summen.stundenKlicks = 0;
    }
    if (pruefe(m_summen.stundenKeys * faktor, e.MaxKeysTag, Grenze::KeysTag)) {
        m_akt.StartStdKeys = 24;
        m_summen.stundenKeys = 0;
    }

    if (erreicht == Grenze::Keine)
        return;
    const QString n = QString::number(wert);
    const QString f = QString::number(faktor);
    switch (erreicht) {
    case Grenze::Keine:
        return;
    case Grenze::Klicks:
        m_akt.GrenzText = n + QStringLiteral(" Maus-Klicks");
        return;
    case Grenze::Keys:
        m_akt.GrenzText = n + QStringLiteral(" Tastenanschlägen (10-Finger-Faktor : ") + f + u')';
        return;
    case Grenze::KlicksStunde:
        m_akt.GrenzText = n + QStringLiteral(" Maus-Klicks pro Stunde");
        return;
    case Grenze::KeysStunde:
        m_akt.GrenzText = n + QStringLiteral(" Tastenanschlägen pro Stunde (10-Finger-Faktor : ") + f + u')';
        return;
    case Grenze::KlicksTag:
        m_akt.GrenzText = n + QStringLiteral(" Maus-Klicks pro Tag");
        return;
    case Grenze::KeysTag:
        m_akt.GrenzText = n + QStringLiteral(" Tastenanschlägen pro Tag (10-Finger-Faktor : ") + f + u')';
        return;
    }
}

void Monitor::NeueMinute()
{
    m_summenGueltig = false;
    std::copy(m_akt.MinutenKlicks.begin() + 1, m_akt.MinutenKlicks.end(), m_akt.MinutenKlicks.begin());
    std::copy(m_akt.MinutenKeys.begin() + 1, m_akt.MinutenKeys.end(), m_akt.MinutenKeys.begin());
    m_akt.MinutenKlicks[59] = 0;
    m_akt.MinutenKeys[59] = 0;
    if (m_akt.StartMinKlicks > 0)
        --m_akt.StartMinKlicks;
    if (m_akt.StartMinKeys > 0)
        --m_akt.StartMinKeys;
}

void Monitor::NeueStunde()
{
    m_summenGueltig = false;
    if (m_akt.StartStdKlicks > 0)
        --m_akt.StartStdKlicks;
    if (m_akt.StartStdKeys > 0)
        --m_akt.StartStdKeys;
}

void Monitor::NeuerTag()
{
    m_summenGueltig = false;
    m_akt.StundenKlicks.fill(0);
    m_akt.StundenKeys.fill(0);
}

// While the monitor was off or a reminder held it, the windows stood still;
// they go on from there rather than rolling over every minute that passed.
// Only a new date clears the day window: yesterday's input is not today's
// load.
void Monitor::nachStillstandFortsetzen()
{
    const Uhrstand jetzt = uhrstand(m_clock.now());
    if (jetzt.tag != m_gerolltBis.tag)
        NeuerTag();
    m_gerolltBis = jetzt;
}

// Rolls over by comparing clock minutes rather than waiting for second 0, so
// a late tick, two ticks in one second, a suspend or a changed clock neither
// loses nor doubles a roll-over. More than 60 minutes (24 hours) of catch-up
// changes nothing further, so the loops stay short after any gap.
void Monitor::rollUeber(const Uhrstand& neu)
{
    const Uhrstand alt = m_gerolltBis;
    if (neu == alt)
        return;
    qint64 minuten = 0;
    qint64 stunden = 0;
    if (neu.minute > alt.minute) {
        minuten = std::min<qint64>(neu.minute - alt.minute, 60);
        stunden = std::clamp<qint64>(neu.stunde - alt.stunde, 0, 24);
    } else if (neu.minute < alt.minute) {
        // A clock set back counts as one new minute (and hour, and day)
        // without catching up backwards.
        minuten = 1;
        stunden = neu.stunde != alt.stunde ? 1 : 0;
    }
    for (qint64 i = 0; i < minuten; ++i)
        NeueMinute();
    for (qint64 i = 0; i < stunden; ++i)
        NeueStunde();
    if (neu.tag != alt.tag)
        NeuerTag();
    m_gerolltBis = neu;
}

} // namespace monitor
