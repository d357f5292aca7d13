#include "monitor/aktivitaetszeile.h"

#include <numeric>

namespace monitor {

namespace {

template <std::size_t N> QByteArray summe(const std::array<qint32, N>& werte)
{
    return QByteArray::number(std::accumulate(werte.begin(), werte.end(), qint64{0}));
}

} // namespace

QByteArray aktivitaetsZeile(const Aktivitaet& akt)
{
    return "aktivitaet tasten_minute=" + QByteArray::number(akt.MinutenKeys[59]) +
           " tasten_stunde=" + summe(akt.MinutenKeys) + " tasten_tag=" + summe(akt.StundenKeys) +
           " klicks_minute=" + QByteArray::number(akt.MinutenKlicks[59]) +
           " klicks_stunde=" + summe(akt.MinutenKlicks) + " klicks_tag=" + summe(akt.StundenKlicks) + '\n';
}

} // namespace monitor
