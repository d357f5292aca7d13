#pragma once
// Kalenderansicht: the last 53 weeks, one square per day in columns of
// weeks from Monday, shaded by the day's load against the day limits (the
// higher of keys and clicks, weighted as the monitor weighs them); a day
// over a limit is red. Hovering a day shows its figures, a click opens it.

#include "verlauf/abfragen.h"

#include <QWidget>

#include <vector>

namespace statistik {

class Kalenderansicht final : public QWidget {
    Q_OBJECT
public:
    explicit Kalenderansicht(QWidget* parent = nullptr);
    // The days from a Monday on, and the day limits to shade them by.
    void setzeTage(std::vector<verlauf::Tageswert> tage, qint32 maxKeysTag, qint32 maxKlicksTag);
    // The day's share of its limit (1 = reached); 0 without limits.
    double last(const verlauf::Tageswert& t) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The day under a point of the widget, invalid where none is.
    QDate tagBei(const QPoint& p) const;
    QRect feldVon(const QDate& tag) const;

signals:
    void tagGewaehlt(const QDate& tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString beschreibung(const verlauf::Tageswert& t) const;

    std::vector<verlauf::Tageswert> m_tage;
    qint32 m_maxKeysTag = 0;
    qint32 m_maxKlicksTag = 0;
    QDate m_ueber;
};

} // namespace statistik
