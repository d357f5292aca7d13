/*
 * Shows one day of the history as a chart with a line of totals beneath it. The constructor only
 * sets up an empty chart view and label; zeigeTag does the rest on each call: it queries the day's
 * hours and reminders, builds a complete new chart, swaps it in for the old one and rewrites the
 * totals. The position of an hour in the query's result serves as its x coordinate, and bars,
 * limit lines and reminder marks all rely on that. The height of the y axis is collected along the
 * way, so it can be set only after bars and limit lines are in.
 */
#include "dialogs/statistik/tagesansicht.h"

#include "dialogs/statistik/statistikfenster.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace statistik {

namespace {

QString artName(int art)
{
    // Matches exactly one bit. A value with several bits set, or with none, falls through to the
    // empty string, and the tooltip then has nothing between its quotation marks.
    switch (art) {
    case verlauf::kPauseBit:
        return QStringLiteral("Pause");
    case verlauf::kUebungBit:
        return QStringLiteral("Übung");
    case verlauf::kGrenzeBit:
        return QStringLiteral("Belastungsgrenze");
    }
    return {};
}

} // namespace

// Keeps a reference to kontext, not a copy, so limits changed in the settings count from the next
// zeigeTag. Until the first call tag() returns an invalid date.
Tagesansicht::Tagesansicht(StatistikKontext& kontext, QWidget* parent)
    : QWidget(parent), m_kontext(kontext), m_ansicht(new QChartView(this)), m_zeile(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The object name is how the tests find the chart, so renaming it breaks them.
    m_ansicht->setObjectName(QStringLiteral("TagesDiagramm"));
    m_ansicht->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_ansicht, 1);
    m_zeile->setObjectName(QStringLiteral("LTagesZeile"));
    layout->addWidget(m_zeile);
}

void Tagesansicht::zeigeTag(const QDate& tag)
{
    m_tag = tag;
    const verlauf::Abfragen abfragen(m_kontext.aufzeichnung.datei());
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const std::vector<verlauf::Stundenwert> stunden = abfragen.stunden(tag, zone);
    const std::vector<verlauf::Erinnerungsmarke> marken = abfragen.erinnerungen(tag);

    const monitor::TEinstellungsDaten& e = m_kontext.einstellungen;
    // Without ten-finger typing a key weighs double, so half as many raw keys reach the limit:
    // 7000 / 2 = 3500. The bars show raw keys, hence the limit is divided rather than the bars
    // multiplied.
    const int faktor = e.Write10Finger ? 1 : 2;
    // The raw keys of an hour that reach the hour limit.
    const double tastenGrenze = e.MaxKeysStunde > 0 ? double(e.MaxKeysStunde) / faktor : 0;
    // Clicks have no weighting. As with the keys, a limit of 0 stays 0 here and means no marking
    // and no line.
    const double klicksGrenze = e.MaxKlicksStunde > 0 ? double(e.MaxKlicksStunde) : 0;

    auto* tasten = new QBarSet(QStringLiteral("Tasten"));
    auto* klicks = new QBarSet(QStringLiteral("Klicks"));
    tasten->setColor(QColor(0x3a, 0x6e, 0xa5));
    klicks->setColor(QColor(0x6a, 0xa8, 0x4f));
    tasten->setSelectedColor(QColor(0xc0, 0x39, 0x2b));
    klicks->setSelectedColor(QColor(0xe6, 0x7e, 0x22));
    QStringList kategorien;
    // Starting at 10 keeps a usable scale for a day without any input.
    double hoechster = 10;
    int ueberGrenze = 0;
    for (std::size_t i = 0; i < stunden.size(); ++i) {
        const verlauf::Stundenwert& s = stunden[i];
        // The day summer time ends shows its hour twice: told apart by a mark.
        QString name = QStringLiteral("%1").arg(s.stunde, 2, 10, QLatin1Char('0'));
        const bool doppelt = std::count_if(stunden.begin(), stunden.end(),
                                           [&](const verlauf::Stundenwert& t) { return t.stunde == s.stunde; }) > 1;
        // Equal hours are neighbours, so a look at the previous entry tells the second from the
        // first: "02¹", then "02²". The names have to differ because the category axis ignores a
        // label it already holds, which would shift the later hours against their bars.
        if (doppelt)
            name += (i > 0 && stunden[i - 1].stunde == s.stunde) ? QStringLiteral("²") : QStringLiteral("¹");
        kategorien << name;
        tasten->append(double(s.tasten));
        klicks->append(double(s.klicks));
        hoechster = std::max({hoechster, double(s.tasten), double(s.klicks)});
        // Reaching the limit is enough: with 3500, an hour of 3500 keys is marked and one of 3499
        // is not. Bars are counted, not hours, so an hour at both limits adds two.
        if (tastenGrenze > 0 && double(s.tasten) >= tastenGrenze) {
            tasten->selectBar(int(i));
            ++ueberGrenze;
        }
        if (klicksGrenze > 0 && double(s.klicks) >= klicksGrenze) {
            klicks->selectBar(int(i));
            ++ueberGrenze;
        }
    }

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Tasten und Klicks je Stunde am %1")
                        .arg(QLocale(QLocale::German).toString(tag, QStringLiteral("dddd, d. MMMM yyyy"))));
    auto* balken = new QBarSeries;
    balken->append(tasten);
    balken->append(klicks);
    chart->addSeries(balken);

    auto* x = new QBarCategoryAxis;
    x->append(kategorien);
    x->setTitleText(QStringLiteral("Stunde"));
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    // An axis and a series must both belong to the chart before attachAxis can join them. The
    // chart then owns them and deletes them with itself.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    balken->attachAxis(x);
    balken->attachAxis(y);

    // Category i is centred on x = i and reaches half a unit to each side, so 24 hours span -0.5
    // to 23.5.
    const double rechts = double(stunden.size()) - 0.5;
    const auto grenzLinie = [&](double wert, const QString& name, const QColor& farbe) {
        if (wert <= 0)
            return;
        auto* linie = new QLineSeries;
        linie->setName(name);
        linie->append(-0.5, wert);
        linie->append(rechts, wert);
        QPen stift(farbe);
        stift.setWidth(2);
        stift.setStyle(Qt::DashLine);
        linie->setPen(stift);
        chart->addSeries(linie);
        linie->attachAxis(x);
        linie->attachAxis(y);
        // Raises the shared maximum, so that a limit above the highest bar still lies within the
        // axis.
        hoechster = std::max(hoechster, wert);
    };
    // The legend names the limit as it is set, with the division spelled out, while the line lies
    // at the divided value.
    grenzLinie(tastenGrenze,
               faktor == 1 ? QStringLiteral("Grenze Tasten (%1)").arg(e.MaxKeysStunde)
                           : QStringLiteral("Grenze Tasten (%1 ÷ 2)").arg(e.MaxKeysStunde),
               QColor(0x1f, 0x3a, 0x5f));
    grenzLinie(klicksGrenze, QStringLiteral("Grenze Klicks (%1)").arg(e.MaxKlicksStunde), QColor(0x2e, 0x5e, 0x1e));

    // The reminders on the time axis, at their minute within the hour.
    auto* genommen = new QScatterSeries;
    genommen->setName(QStringLiteral("Erinnerung, Übung gemacht"));
    auto* ohne = new QScatterSeries;
    ohne->setName(QStringLiteral("Erinnerung ohne Übung"));
    for (QScatterSeries* s : {genommen, ohne}) {
        s->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        s->setMarkerSize(13);
        s->setBorderColor(QColor(0x8e, 0x44, 0xad));
        s->setPen(QPen(QColor(0x8e, 0x44, 0xad), 2));
    }
    genommen->setColor(QColor(0x8e, 0x44, 0xad));
    ohne->setColor(Qt::white);
    // Tooltip texts, keyed by x position and whether the exercise was taken. The shared pointer
    // keeps the map alive for the hover handlers after this method returns. Two marks with the
    // same key share one text, the later one.
    auto texte = std::make_shared<QMap<QPair<qreal, bool>, QString>>();
    for (const verlauf::Erinnerungsmarke& m : marken) {
        // Local time serves only the tooltip. The hour is found by UTC minutes, which stay
        // unambiguous when the local hour occurs twice.
        const verlauf::UtcMinute ortszeit = m.minute + m.versatz;
        for (std::size_t i = 0; i < stunden.size(); ++i) {
            if (m.minute >= stunden[i].beginn && m.minute < stunden[i].beginn + 60) {
                // Maps the minute into the width of its category: a quarter past the hour at index
                // 10 gives 10 - 0.5 + 0.25 = 9.75.
                const qreal xWert = qreal(i) - 0.5 + qreal(m.minute - stunden[i].beginn) / 60.0;
                (m.uebung ? genommen : ohne)->append(xWert, 0);
                const QString zeit = QStringLiteral("%1:%2")
                                         .arg((ortszeit / 60) % 24, 2, 10, QLatin1Char('0'))
                                         .arg(ortszeit % 60, 2, 10, QLatin1Char('0'));
                texte->insert({xWert, m.uebung},
                              QStringLiteral("%1 Uhr: Erinnerung „%2“%3")
                                  .arg(zeit, artName(m.art),
                                       m.uebung ? QStringLiteral(", Übung gemacht") : QStringLiteral(", keine Übung")));
                break;
            }
        }
    }
    for (QScatterSeries* s : {genommen, ohne}) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        const bool istGenommen = s == genommen;
        // The lookup compares x exactly, which works because the series hands back the very point
        // appended above.
        connect(s, &QScatterSeries::hovered, this, [texte, istGenommen](const QPointF& p, bool an) {
            if (an)
                QToolTip::showText(QCursor::pos(), texte->value({p.x(), istGenommen}));
            else
                QToolTip::hideText();
        });
    }
    // Must come after the last grenzLinie call, since that may still raise the maximum. The tenth
    // on top leaves air above the highest bar or line.
    y->setRange(0, hoechster * 1.1);
    // Ticks at round counts (0, 20, 40 ...), not at fifths of the highest bar.
    y->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart hands the previous chart back to the caller, so it is deleted here, and only once
    // the view has let go of it. Its series, axes and hover handlers go with it. On the first call
    // this is the empty chart the view made for itself.
    QChart* alt = m_ansicht->chart();
    m_ansicht->setChart(chart);
    delete alt;

    qint64 summeTasten = 0, summeKlicks = 0;
    for (const verlauf::Stundenwert& s : stunden) {
        summeTasten += s.tasten;
        summeKlicks += s.klicks;
    }
    int uebungen = 0;
    for (const verlauf::Erinnerungsmarke& m : marken)
        uebungen += m.uebung ? 1 : 0;
    // The totals are raw counts, without the ten-finger factor, so they agree with the bars.
    m_zeile->setText(QStringLiteral("%1 Tasten, %2 Klicks; %3 Erinnerungen, %4 davon mit Übung; %5")
                         .arg(QLocale(QLocale::German).toString(summeTasten))
                         .arg(QLocale(QLocale::German).toString(summeKlicks))
                         .arg(marken.size())
                         .arg(uebungen)
                         .arg(ueberGrenze == 0 ? QStringLiteral("kein Balken über der Stundengrenze")
                              : ueberGrenze == 1
                                  ? QStringLiteral("1 Balken über der Stundengrenze (rot)")
                                  : QStringLiteral("%1 Balken über der Stundengrenze (rot)").arg(ueberGrenze)));
}

} // namespace statistik
