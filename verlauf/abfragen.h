#pragma once
// Abfragen: what the history window and the export read from the file: the
// days of a range (every day, zero where nothing was kept, folded days
// included), the hours of one local day as the clock showed them (23 on the
// day summer time begins, 25 on the day it ends), the reminders of a day,
// the minutes of a range, and the totals of a day, its week and its month.
// It only reads.

#include "verlauf/verlaufsdatei.h"

#include <QDate>
#include <QTimeZone>

#include <vector>

namespace verlauf {

struct Tageswert {
    QDate tag;
    qint64 tasten = 0;
    qint64 tastenGewichtet = 0;
    qint64 klicks = 0;
    qint64 klicksGewichtet = 0;
    int aktiveMinuten = 0;
    int erinnerungen = 0;
    int uebungen = 0;
    int pausen = 0;
    int pausenMinuten = 0;
    int ausMinuten = 0;
    Tageswert& operator+=(const Tageswert& b);
};

// One hour of a local day: stunde is the hour the clock showed, versatz
// tells the two hours of the same number apart on the day summer time ends.
struct Stundenwert {
    UtcMinute beginn = 0;
    int versatz = 0;
    int stunde = 0;
    qint64 tasten = 0;
    qint64 tastenGewichtet = 0;
    qint64 klicks = 0;
    qint64 klicksGewichtet = 0;
};

struct Erinnerungsmarke {
    UtcMinute minute = 0;
    int versatz = 0;
    int art = 0; // ErinnerungsBit
    bool uebung = false;
};

struct Summen {
    Tageswert tag, woche, monat;
};

class Abfragen {
public:
    explicit Abfragen(const Verlaufsdatei& datei) : m_datei(datei) {}

    std::vector<Tageswert> tage(const QDate& von, const QDate& bis) const;
    // The hours of the day in zone, in their order; hours kept under
    // another offset (the zone changed that day) stand among them.
    std::vector<Stundenwert> stunden(const QDate& tag, const QTimeZone& zone) const;
    std::vector<Erinnerungsmarke> erinnerungen(const QDate& tag) const;
    std::vector<Minutenzeile> minuten(const QDate& von, const QDate& bis) const;
    // 53 weeks up to heute, beginning on a Monday.
    std::vector<Tageswert> kalender(const QDate& heute) const;
    // The last 30 days up to heute.
    std::vector<Tageswert> letzteTage(const QDate& heute, int anzahl = 30) const;
    // The first local day anything was kept on; invalid when nothing was.
    QDate ersterTag() const;
    // The day, its week from Monday and its month from the 1st, up to heute.
    Summen summen(const QDate& heute) const;

    QString fehler() const { return m_fehler; }
    // False when there is no history file to read (yet).
    bool hatDatei() const { return m_datei.offen(); }

private:
    const Verlaufsdatei& m_datei;
    mutable QString m_fehler;
};

// First day of the calendar that ends on heute.
QDate kalenderBeginn(const QDate& heute);

} // namespace verlauf
