// Counting of hook messages into the load windows, the six limit tests and
// the roll-over of the windows.
#include "monitor/monitor.h"

#include "platform/everysecond.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace monitor {

namespace {

// Sums in 64 bits so that a huge limit or count can never wrap.
template <std::size_t N> qint64 fensterSumme(const std::array<qint32, N>& werte, qint16 start)
{
    const std::size_t von = std::min<std::size_t>(static_cast<std::size_t>(std::max<qint16>(start, 0)), N);
    return std::accumulate(werte.begin() + von, werte.end(), qint64{0});
}

std::optional<Zaehlart> zaehlart(quintptr eingabe)
{
    switch (eingabe) {
    case ikLinks:
    case ikRechts:
        return Zaehlart::Klicks;
    case ikTaste:
        return Zaehlart::Keys;
    default:
        return std::nullopt;
    }
}

} // namespace

// Minutes and hours are counted on UTC, which never jumps. A zone lies whole
// hours plus a fixed remainder off UTC, and summer time moves it by whole
// hours, so UTC shifted by that remainder begins its hours where the local
// clock reads minute 0, before and after a change alike.
Monitor::Uhrstand Monitor::uhrstand(const QDateTime& t)
{
    return uhrstand(platform::Instant{t.toMSecsSinceEpoch(), t.offsetFromUtc()});
}

ZEB_EVERY_SECOND Monitor::Uhrstand Monitor::uhrstand(const platform::Instant& t)
{
    using platform::Instant;
    constexpr qint64 kSekundenJeMinute = 60;
    constexpr qint64 kMinutenJeStunde = 60;
    const qint64 minute = t.utcMinute();
    const qint64 versatz = Instant::floorDiv(t.offsetFromUtc, kSekundenJeMinute);
    const qint64 rest = Instant::floorMod(versatz, kMinutenJeStunde);
    return {minute, Instant::floorDiv(minute + rest, kMinutenJeStunde), t.julianDay()};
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
    if (wParam == ikTaste)
        m_letzteTaste = m_clock.instant().msecsSinceEpoch;
    if (m_mainTimerEnabled)
        ZaehleEingabe(wParam);
}

void Monitor::ZaehleEingabe(quintptr eingabe)
{
    m_akt.OhneEingabe = false;
    m_akt.Eingabe1 = true;
    m_akt.Eingabe2 = true;

    if (const auto art = zaehlart(eingabe)) {
        Zaehlung& z = m_akt.von(*art);
        ++z.Stunden[m_akt.AktStunde];
        ++z.Minuten.back();
        ++z.Zaehler;
        Summen& summe = m_summen[std::size_t(*art)];
        summe.minuten += z.StartMin < qint16(kMinutenFenster) ? 1 : 0;
        summe.stunden += m_akt.AktStunde >= z.StartStd ? 1 : 0;
    }
    if (m_eingabeListener)
        m_eingabeListener(eingabe);

    if (!m_akt.GrenzText.isEmpty())
        return;
    grenzenTesten();
    if (!m_akt.GrenzText.isEmpty())
        StarteEvent(ekGrenze);
}

void Monitor::grenzenTesten()
{
    const TEinstellungsDaten& e = Einstellungen;
    const qint64 fingerFaktor = e.Write10Finger ? 1 : 2;
    if (!m_summenGueltig) {
        for (const Zaehlart art : kZaehlarten) {
            const Zaehlung& z = m_akt.von(art);
            m_summen[std::size_t(art)] = {fensterSumme(z.Minuten, z.StartMin), fensterSumme(z.Stunden, z.StartStd)};
        }
        m_summenGueltig = true;
    }

    // The six limits in test order: the block, the hourly and the daily
    // limit, each for clicks before keys.
    enum Fenster { Block, Stunde, Tag };
    struct Grenze {
        Fenster fenster;
        Zaehlart art;
        qint32 TEinstellungsDaten::*wert;
    };
    static constexpr Grenze kGrenzen[] = {
        {Block, Zaehlart::Klicks, &TEinstellungsDaten::MaxKlicks},
        {Block, Zaehlart::Keys, &TEinstellungsDaten::MaxKeys},
        {Stunde, Zaehlart::Klicks, &TEinstellungsDaten::MaxKlicksStunde},
        {Stunde, Zaehlart::Keys, &TEinstellungsDaten::MaxKeysStunde},
        {Tag, Zaehlart::Klicks, &TEinstellungsDaten::MaxKlicksTag},
        {Tag, Zaehlart::Keys, &TEinstellungsDaten::MaxKeysTag},
    };
    // The last limit reached in test order names the text; it is built only
    // then, so that counting stays cheap.
    const Grenze* erreicht = nullptr;
    for (const Grenze& g : kGrenzen) {
        Zaehlung& z = m_akt.von(g.art);
        Summen& summe = m_summen[std::size_t(g.art)];
        const qint64 wert = g.fenster == Block ? z.Zaehler : g.fenster == Stunde ? summe.minuten : summe.stunden;
        const qint32 grenze = e.*g.wert;
        if (wert * (g.art == Zaehlart::Keys ? fingerFaktor : 1) < grenze)
            continue;
        // A reached limit applies its reset even when it is 0 or less, which
        // is what switches such a limit off; only a positive one names a
        // text. A window that starts at its length is empty.
        if (g.fenster == Block) {
            z.Zaehler = 0;
        } else if (g.fenster == Stunde) {
            z.StartMin = qint16(kMinutenFenster);
            summe.minuten = 0;
        } else {
            z.StartStd = qint16(kStundenFenster);
            summe.stunden = 0;
        }
        if (grenze > 0)
            erreicht = &g;
    }
    if (!erreicht)
        return;

    const QString je[] = {QString(), QStringLiteral(" pro Stunde"), QStringLiteral(" pro Tag")};
    const QString n = QString::number(e.*erreicht->wert);
    if (erreicht->art == Zaehlart::Klicks)
        m_akt.GrenzText = n + QStringLiteral(" Maus-Klicks") + je[erreicht->fenster];
    else
        m_akt.GrenzText = n + QStringLiteral(" Tastenanschlägen") + je[erreicht->fenster] +
                          QStringLiteral(" (10-Finger-Faktor : ") + QString::number(fingerFaktor) + u')';
}

void Monitor::NeueMinute()
{
    m_summenGueltig = false;
    for (Zaehlung& z : m_akt.zaehlungen) {
        std::copy(z.Minuten.begin() + 1, z.Minuten.end(), z.Minuten.begin());
        z.Minuten.back() = 0;
        if (z.StartMin > 0)
            --z.StartMin;
    }
}

void Monitor::NeueStunde()
{
    m_summenGueltig = false;
    for (Zaehlung& z : m_akt.zaehlungen) {
        if (z.StartStd > 0)
            --z.StartStd;
    }
}

void Monitor::NeuerTag()
{
    m_summenGueltig = false;
    for (Zaehlung& z : m_akt.zaehlungen)
        z.Stunden.fill(0);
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
// loses nor doubles a roll-over. Catching up more minutes (hours) than a
// window holds changes nothing further, so the loops stay short after any
// gap.
ZEB_EVERY_SECOND void Monitor::rollUeber(const Uhrstand& neu)
{
    const Uhrstand alt = m_gerolltBis;
    if (neu == alt)
        return;
    qint64 minuten = 0;
    qint64 stunden = 0;
    if (neu.minute > alt.minute) {
        minuten = std::min<qint64>(neu.minute - alt.minute, kMinutenFenster);
        stunden = std::clamp<qint64>(neu.stunde - alt.stunde, 0, kStundenFenster);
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
