#pragma once
// 400 days of an ordinary office user's history, written through the
// recorder minute by minute as the program writes them: Monday to Friday
// 08:00-16:59, three minutes in four with input, 0-120 keys and 0-25 clicks
// in such a minute, a reminder every two hours. The benchmarks of the
// history and of its window both measure on it.

#include "verlauf/aufzeichnung.h"

#include <QElapsedTimer>
#include <QTimeZone>

#include <functional>
#include <random>

namespace bench {

class VerlaufsUhr final : public platform::Clock {
public:
    QDateTime now() const override { return t; }
    QDateTime t;
};

struct Bueroverlauf {
    QDate erster{2023, 11, 1};
    QDate letzter = erster.addDays(400);
    qint64 aktiveMinuten = 0;
};

// Writes the days into a; schreiben gets the time each minute's turn took
// (µs), zeile is called after each minute with input (keys, clicks),
// tagBeginnt before each day; the 400 days begin on erster.
inline Bueroverlauf bueroverlaufSchreiben(VerlaufsUhr& uhr, verlauf::Aufzeichnung& a,
                                          const std::function<void(double)>& schreiben,
                                          const std::function<void(int, int)>& zeile,
                                          const std::function<void(const QDate&)>& tagBeginnt,
                                          const QDate& erster = Bueroverlauf().erster)
{
    Bueroverlauf v{.erster = erster, .letzter = erster.addDays(400)};
    const QTimeZone berlin("Europe/Berlin");
    std::mt19937 zufall(25);
    std::uniform_int_distribution<int> aktiv(0, 3), tasten(0, 120), klicks(0, 25);
    uhr.t = QDateTime(v.erster, QTime(7, 0), berlin);
    a.oeffnen();
    QElapsedTimer dauer;
    for (QDate tag = v.erster; tag <= v.letzter; tag = tag.addDays(1)) {
        tagBeginnt(tag);
        if (tag.dayOfWeek() > 5)
            continue;
        for (int m = 8 * 60; m < 17 * 60; ++m) {
            uhr.t = QDateTime(tag, QTime(m / 60, m % 60, 0, 300), berlin);
            dauer.start();
            a.sekunde({});
            schreiben(double(dauer.nsecsElapsed()) / 1000.0);
            if (aktiv(zufall) == 0)
                continue;
            const int k = tasten(zufall), c = klicks(zufall);
            for (int i = 0; i < k; ++i)
                a.eingabe(ikTaste);
            for (int i = 0; i < c; ++i)
                a.eingabe(ikLinks);
            if (m % 120 == 0)
                a.erinnerungGezeigt(monitor::ekPause);
            ++v.aktiveMinuten;
            zeile(k, c);
        }
    }
    a.beenden();
    return v;
}

} // namespace bench
