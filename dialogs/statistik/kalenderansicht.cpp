/*
 * Draws days as a grid of coloured squares and finds the day under the mouse. The place of a day
 * follows from its index in m_tage, index / 7 for the column and index % 7 for the row, so
 * setzeTage needs consecutive days that start on a Monday. feldVon and tagBei convert between date
 * and square in opposite directions and must change together; painting, hovering, tooltips and
 * clicks rely on them. For the colour, last computes a load and stufe turns it into an index into
 * kStufen.
 */
#include "dialogs/statistik/kalenderansicht.h"

#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace statistik {

namespace {

// A square and its gap make a step of 17 pixels, the unit of the whole grid.
constexpr int kFeld = 14;
constexpr int kAbstand = 3;
constexpr int kLinks = 30; // room for the weekday names
constexpr int kOben = 20;  // room for the month names
constexpr int kUnten = 30; // room for the key

// No load, four shades of green towards the limit, red at or over it.
const QColor kStufen[] = {QColor(0xeb, 0xed, 0xf0), QColor(0xc6, 0xe4, 0x8b), QColor(0x7b, 0xc9, 0x6f),
                          QColor(0x23, 0x9a, 0x3b), QColor(0x19, 0x61, 0x27), QColor(0xc0, 0x39, 0x2b)};

int stufe(double last)
{
    if (last <= 0)
        return 0;
    if (last >= 1)
        return 5;
    return 1 + std::min(3, int(last * 4));
}

} // namespace

Kalenderansicht::Kalenderansicht(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events arrive only while a button is held, and hovering would mark
    // nothing.
    setMouseTracking(true);
    setObjectName(QStringLiteral("Kalender"));
}

void Kalenderansicht::setzeTage(std::vector<verlauf::Tageswert> tage, qint32 maxKeysTag, qint32 maxKlicksTag)
{
    m_tage = std::move(tage);
    m_maxKeysTag = maxKeysTag;
    m_maxKlicksTag = maxKlicksTag;
    updateGeometry();
    update();
}

// The higher of the two shares counts: 6000 of 8000 keys and 500 of 1000 clicks give 0.75. A limit
// of 0 or less is left out, and the result is not capped, so it can exceed 1.
double Kalenderansicht::last(const verlauf::Tageswert& t) const
{
    double l = 0;
    if (m_maxKeysTag > 0)
        l = std::max(l, double(t.tastenGewichtet) / m_maxKeysTag);
    if (m_maxKlicksTag > 0)
        l = std::max(l, double(t.klicksGewichtet) / m_maxKlicksTag);
    // With neither limit set there is nothing to measure against; a day with activity gets 0.5 and
    // thus the middle shade 3, which sets it apart from an empty day.
    if (m_maxKeysTag <= 0 && m_maxKlicksTag <= 0 && (t.tasten > 0 || t.klicks > 0))
        l = 0.5;
    return l;
}

QSize Kalenderansicht::sizeHint() const
{
    // Room for 53 columns: 30 + 53 * 17 + 10 = 941 pixels wide and 20 + 7 * 17 + 30 = 169 high.
    return {kLinks + 53 * (kFeld + kAbstand) + 10, kOben + 7 * (kFeld + kAbstand) + kUnten};
}

QRect Kalenderansicht::feldVon(const QDate& tag) const
{
    if (m_tage.empty())
        return {};
    const qint64 i = m_tage.front().tag.daysTo(tag);
    if (i < 0 || i >= qint64(m_tage.size()))
        return {};
    // Day 10 of the list falls in column 1, row 3, so its square starts at x = 47, y = 71.
    const int woche = int(i / 7), wochentag = int(i % 7);
    return {kLinks + woche * (kFeld + kAbstand), kOben + wochentag * (kFeld + kAbstand), kFeld, kFeld};
}

QDate Kalenderansicht::tagBei(const QPoint& p) const
{
    // Points left of or above the grid are turned away first, because integer division rounds
    // towards zero and would put them in column or row 0.
    if (m_tage.empty() || p.x() < kLinks || p.y() < kOben)
        return {};
    const int woche = (p.x() - kLinks) / (kFeld + kAbstand);
    const int wochentag = (p.y() - kOben) / (kFeld + kAbstand);
    // The remainder tells square from gap: 0 to 13 lies in the square, 14 to 16 in the gap behind
    // it.
    if (wochentag >= 7 || (p.x() - kLinks) % (kFeld + kAbstand) >= kFeld ||
        (p.y() - kOben) % (kFeld + kAbstand) >= kFeld)
        return {};
    const qint64 i = qint64(woche) * 7 + wochentag;
    // Catches the rest of an unfinished last week and the space to its right.
    if (i >= qint64(m_tage.size()))
        return {};
    return m_tage[std::size_t(i)].tag;
}

QString Kalenderansicht::beschreibung(const verlauf::Tageswert& t) const
{
    const QLocale de(QLocale::German);
    QString text = de.toString(t.tag, QStringLiteral("dddd, d. MMMM yyyy")) + u'\n';
    text += QStringLiteral("%1 Tasten, %2 Klicks\n%3 aktive Minuten, %4 Erinnerungen, %5 Übungen")
                .arg(de.toString(t.tasten), de.toString(t.klicks))
                .arg(t.aktiveMinuten)
                .arg(t.erinnerungen)
                .arg(t.uebungen);
    const double l = last(t);
    if (m_maxKeysTag > 0 || m_maxKlicksTag > 0)
        text += QStringLiteral("\nBelastung: %1 % der Tagesgrenze").arg(qRound(l * 100));
    return text;
}

void Kalenderansicht::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QLocale de(QLocale::German);
    p.setPen(palette().color(QPalette::WindowText));
    QFont klein = font();
    klein.setPixelSize(10);
    p.setFont(klein);
    const char* const wochentage[] = {"Mo", "", "Mi", "", "Fr", "", "So"};
    for (int w = 0; w < 7; ++w)
        if (*wochentage[w])
            p.drawText(QRect(0, kOben + w * (kFeld + kAbstand), kLinks - 4, kFeld), Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromLatin1(wochentage[w]));
    int letzterMonat = -1;
    for (std::size_t i = 0; i < m_tage.size(); ++i) {
        const verlauf::Tageswert& t = m_tage[i];
        const QRect feld = feldVon(t.tag);
        // The first Monday of a month has a day from 1 to 7, so the name stands over the first
        // column that begins in that month. If the 1st is a Wednesday, that is the column of the
        // 6th.
        if (t.tag.day() <= 7 && t.tag.dayOfWeek() == 1 && t.tag.month() != letzterMonat) {
            letzterMonat = t.tag.month();
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QPoint(feld.left(), kOben - 6), de.monthName(t.tag.month(), QLocale::ShortFormat));
        }
        // Set anew for each day, because the month name above changes the pen. An invalid m_ueber
        // matches no day.
        p.setPen(t.tag == m_ueber ? QPen(Qt::black, 2) : QPen(QColor(0, 0, 0, 30)));
        p.setBrush(kStufen[stufe(last(t))]);
        p.drawRoundedRect(feld, 2, 2);
    }
    // The key below: less to more, and over the limit.
    int x = kLinks;
    const int y = kOben + 7 * (kFeld + kAbstand) + 8;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(x, y, 60, kFeld), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("weniger"));
    x += 52;
    for (int s = 0; s < 6; ++s) {
        // The word comes before the last square and ends the green scale; the red square after it
        // gets its own label.
        if (s == 5) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(x, y, 40, kFeld), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("mehr"));
            x += 40;
        }
        p.setPen(QPen(QColor(0, 0, 0, 30)));
        p.setBrush(kStufen[s]);
        p.drawRoundedRect(QRect(x, y, kFeld, kFeld), 2, 2);
        x += kFeld + kAbstand;
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(x + 4, y, 220, kFeld), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("über der Tagesgrenze"));
}

void Kalenderansicht::mouseMoveEvent(QMouseEvent* event)
{
    const QDate tag = tagBei(event->position().toPoint());
    // Repaints when the mouse enters another square or a gap, not on each move within one.
    if (tag != m_ueber) {
        m_ueber = tag;
        setCursor(tag.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

bool Kalenderansicht::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* hilfe = static_cast<QHelpEvent*>(event);
        const QDate tag = tagBei(hilfe->pos());
        if (!tag.isValid()) {
            QToolTip::hideText();
            return true;
        }
        const verlauf::Tageswert& t = m_tage[std::size_t(m_tage.front().tag.daysTo(tag))];
        // The square is passed along so that the tooltip closes once the mouse leaves it.
        QToolTip::showText(hilfe->globalPos(), beschreibung(t), this, feldVon(tag));
        return true;
    }
    return QWidget::event(event);
}

void Kalenderansicht::mousePressEvent(QMouseEvent* event)
{
    const QDate tag = tagBei(event->position().toPoint());
    if (tag.isValid() && event->button() == Qt::LeftButton)
        emit tagGewaehlt(tag);
}

} // namespace statistik
