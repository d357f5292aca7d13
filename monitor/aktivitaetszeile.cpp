/*
 * Formats the click and key counts of one activity record as a single line of text, keys before
 * clicks.
 */
#include "monitor/aktivitaetszeile.h"

#include <numeric>
#include <utility>

namespace monitor {

namespace {

template <std::size_t N> QByteArray summe(const std::array<qint32, N>& werte)
{
    // The qint64 start value makes the sum run in 64 bits, so adding up qint32 slots cannot
    // overflow.
    return QByteArray::number(std::accumulate(werte.begin(), werte.end(), qint64{0}));
}

} // namespace

QByteArray aktivitaetsZeile(const Aktivitaet& akt)
{
    QByteArray zeile = "aktivitaet";
    for (const auto& [art, name] : {std::pair{Zaehlart::Keys, "tasten"}, std::pair{Zaehlart::Klicks, "klicks"}}) {
        const Zaehlung& z = akt.von(art);
        const QByteArray n(name);
        zeile += ' ' + n + "_minute=" + QByteArray::number(z.Minuten.back()) + ' ' + n + "_stunde=" + summe(z.Minuten) +
                 ' ' + n + "_tag=" + summe(z.Stunden);
    }
    return zeile + '\n';
}

} // namespace monitor
