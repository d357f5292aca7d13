#pragma once
// Tagesansicht: the keys and clicks of one day per hour as bars, the hour
// limits drawn across as the monitor weighs them (the keys' limit divided
// by the ten-finger factor), the hours over a limit marked, and the day's
// reminders as marks on the time axis, filled where the exercise was taken.

#include "verlauf/abfragen.h"

#include <QDate>
#include <QWidget>

class QChartView;
class QLabel;

namespace statistik {

struct StatistikKontext;

class Tagesansicht final : public QWidget {
    Q_OBJECT
public:
    Tagesansicht(StatistikKontext& kontext, QWidget* parent = nullptr);
    void zeigeTag(const QDate& tag);
    QDate tag() const { return m_tag; }

private:
    StatistikKontext& m_kontext;
    QDate m_tag;
    QChartView* m_ansicht;
    QLabel* m_zeile;
};

} // namespace statistik
