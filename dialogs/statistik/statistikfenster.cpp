// The window "Statistik" and the entry the program looks up when it loads
// this library.
#include "dialogs/statistik/statistikfenster.h"

#include "dialogs/statistik/kalenderansicht.h"
#include "dialogs/statistik/tagesansicht.h"
#include "verlauf/ausfuhr.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace statistik {

namespace {

// Minutes are padded to two digits: 125 gives 2:05 h.
QString stunden(int minuten)
{
    return QStringLiteral("%1:%2 h").arg(minuten / 60).arg(minuten % 60, 2, 10, QLatin1Char('0'));
}

// Shows the recorded history on three tabs with a table of sums below them. The constructor builds
// the widgets once and leaves them without figures; aktualisieren fills them on each showing and
// after a deletion. The chosen day lives in m_tagWahl: the buttons and the calendar set its date,
// and its dateChanged signal leads to tagZeigen. Each reading function creates its own
// verlauf::Abfragen on the file of the recording.
class StatistikFenster final : public QDialog {
public:
    StatistikFenster(StatistikKontext& kontext, QWidget* parent);

    void aktualisieren();

protected:
    // Each time it is shown, the window reads the history afresh.
    void showEvent(QShowEvent* event) override
    {
        // Runs before the base class handles the event, so the window does not first appear with
        // old figures.
        aktualisieren();
        QDialog::showEvent(event);
    }

private:
    // Asked of the context's clock at each call, so the day follows that clock even if the window
    // stays open past midnight.
    QDate heute() const { return m_kontext.uhr.now().date(); }
    QWidget* tagesSeite();
    QWidget* verlaufSeite();
    QWidget* pausenSeite();
    QGroupBox* summenKasten();
    void pausenZeigen();
    void summenZeigen();
    void tagZeigen(const QDate& tag);
    void exportieren();
    void loeschen();

    // Held as a reference, so the context must outlive the window.
    StatistikKontext& m_kontext;
    QLabel* m_stoerung = nullptr;
    QTabWidget* m_seiten = nullptr;
    Tagesansicht* m_tag = nullptr;
    // Owner of the chosen day. Change the day through this widget, or the date shown and the day
    // page drift apart.
    QDateEdit* m_tagWahl = nullptr;
    Kalenderansicht* m_kalender = nullptr;
    QChartView* m_pausen = nullptr;
    // First index: today, week, month. Second index: keys, clicks, active hours, exercises.
    // summenKasten and summenZeigen rely on the same order.
    QLabel* m_summen[3][4] = {};
};

StatistikFenster::StatistikFenster(StatistikKontext& kontext, QWidget* parent) : QDialog(parent), m_kontext(kontext)
{
    setObjectName(QStringLiteral("StatistikForm"));
    setWindowTitle(QStringLiteral("Statistik"));
    // Closing just hides the window; the same object can be shown again with its chosen day and
    // tab, and showEvent then refreshes the figures.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(960, 640);
    auto* layout = new QVBoxLayout(this);

    m_stoerung = new QLabel(this);
    m_stoerung->setObjectName(QStringLiteral("LStoerung"));
    m_stoerung->setWordWrap(true);
    m_stoerung->setStyleSheet(QStringLiteral("QLabel { color: #a02020; }"));
    layout->addWidget(m_stoerung);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("Seiten"));
    // The day page must stay at index 0, because tagZeigen renames that tab and a click in the
    // calendar switches to it.
    m_seiten->addTab(tagesSeite(), QStringLiteral("Heute"));
    m_seiten->addTab(verlaufSeite(), QStringLiteral("Verlauf"));
    m_seiten->addTab(pausenSeite(), QStringLiteral("Pausen"));
    layout->addWidget(m_seiten, 1);
    layout->addWidget(summenKasten());

    auto* knoepfe = new QHBoxLayout;
    auto* exportKnopf = new QPushButton(QStringLiteral("Exportieren…"), this);
    exportKnopf->setObjectName(QStringLiteral("BExport"));
    auto* loeschKnopf = new QPushButton(QStringLiteral("Verlauf löschen…"), this);
    loeschKnopf->setObjectName(QStringLiteral("BLoeschen"));
    auto* hilfeKnopf = new QPushButton(QStringLiteral("Hilfe"), this);
    hilfeKnopf->setObjectName(QStringLiteral("BHilfe"));
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("BSchliessen"));
    knoepfe->addWidget(exportKnopf);
    knoepfe->addWidget(loeschKnopf);
    knoepfe->addStretch(1);
    knoepfe->addWidget(hilfeKnopf);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);
    connect(exportKnopf, &QPushButton::clicked, this, [this] { exportieren(); });
    connect(loeschKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(hilfeKnopf, &QPushButton::clicked, this, [this] { m_kontext.hilfe(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { m_kontext.hilfe(); });
}

QWidget* StatistikFenster::tagesSeite()
{
    // Created without a parent; addTab hands the page to the tab widget, which then owns it.
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);
    auto* leiste = new QHBoxLayout;
    auto* zurueck = new QPushButton(QStringLiteral("◀ Vortag"), seite);
    auto* vor = new QPushButton(QStringLiteral("Folgetag ▶"), seite);
    auto* heuteKnopf = new QPushButton(QStringLiteral("Heute"), seite);
    m_tagWahl = new QDateEdit(seite);
    m_tagWahl->setObjectName(QStringLiteral("TagWahl"));
    m_tagWahl->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_tagWahl->setCalendarPopup(true);
    leiste->addWidget(new QLabel(QStringLiteral("Tag:"), seite));
    leiste->addWidget(m_tagWahl);
    leiste->addWidget(zurueck);
    leiste->addWidget(vor);
    leiste->addWidget(heuteKnopf);
    leiste->addStretch(1);
    layout->addLayout(leiste);
    m_tag = new Tagesansicht(m_kontext, seite);
    layout->addWidget(m_tag, 1);
    // The signal fires on a real change of date. Setting the date that is already there shows
    // nothing, which is why two other places call tagZeigen themselves.
    connect(m_tagWahl, &QDateEdit::dateChanged, this, [this](const QDate& tag) { tagZeigen(tag); });
    connect(zurueck, &QPushButton::clicked, this, [this] { m_tagWahl->setDate(m_tagWahl->date().addDays(-1)); });
    // On the present day this has no effect, since aktualisieren sets today as the latest date and
    // the widget holds to it.
    connect(vor, &QPushButton::clicked, this, [this] { m_tagWahl->setDate(m_tagWahl->date().addDays(1)); });
    connect(heuteKnopf, &QPushButton::clicked, this, [this] { m_tagWahl->setDate(heute()); });
    return seite;
}

QWidget* StatistikFenster::verlaufSeite()
{
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);
    auto* text = new QLabel(QStringLiteral("Die letzten 53 Wochen, ein Feld je Tag, getönt nach der Belastung des "
                                           "Tages gegenüber der Tagesgrenze. Zeigen Sie auf einen Tag für seine "
                                           "Zahlen; ein Klick öffnet ihn."),
                            seite);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_kalender = new Kalenderansicht(seite);
    layout->addWidget(m_kalender, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(m_kalender, &Kalenderansicht::tagGewaehlt, this, [this](const QDate& tag) {
        m_tagWahl->setDate(tag);
        // Needed for a click on the day that is already chosen: setDate sends no signal then, and
        // the day page would not be reloaded.
        tagZeigen(tag);
        m_seiten->setCurrentIndex(0);
    });
    return seite;
}

QWidget* StatistikFenster::pausenSeite()
{
    // The view starts with an empty chart; pausenZeigen replaces it at each refresh.
    m_pausen = new QChartView;
    m_pausen->setObjectName(QStringLiteral("PausenDiagramm"));
    m_pausen->setRenderHint(QPainter::Antialiasing);
    return m_pausen;
}

QGroupBox* StatistikFenster::summenKasten()
{
    auto* kasten = new QGroupBox(QStringLiteral("Summen"), this);
    kasten->setObjectName(QStringLiteral("Summen"));
    auto* gitter = new QGridLayout(kasten);
    const char* const spalten[] = {"Tasten", "Klicks", "aktive Stunden", "Übungen"};
    const char* const zeilen[] = {"Heute", "Diese Woche", "Dieser Monat"};
    // Headings start in column 1, because column 0 holds the names of the rows.
    for (int s = 0; s < 4; ++s)
        gitter->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(spalten[s])), kasten), 0, s + 1,
                          Qt::AlignRight);
    for (int z = 0; z < 3; ++z) {
        gitter->addWidget(new QLabel(QString::fromUtf8(zeilen[z]), kasten), z + 1, 0);
        for (int s = 0; s < 4; ++s) {
            m_summen[z][s] = new QLabel(kasten);
            // Row and column go into the name: the active hours of this week are Summe12.
            m_summen[z][s]->setObjectName(QStringLiteral("Summe%1%2").arg(z).arg(s));
            gitter->addWidget(m_summen[z][s], z + 1, s + 1, Qt::AlignRight);
        }
    }
    return kasten;
}

// Brings the whole window up to date. The recording is written out first, since the queries below
// read its file and would otherwise miss the running minute; the fault text is read after that, so
// it can include a failure of this very write.
void StatistikFenster::aktualisieren()
{
    // What the current minute holds so far belongs in the pictures too.
    m_kontext.aufzeichnung.schreibenJetzt();
    const QString stoerung = m_kontext.aufzeichnung.stoerung();
    m_stoerung->setText(stoerung);
    m_stoerung->setVisible(!stoerung.isEmpty());
    const QDate jetzt = heute();
    // Moved along on each refresh, so that a new day becomes selectable after midnight.
    m_tagWahl->setMaximumDate(jetzt);
    // A new QDateEdit stands at 1 January 2000. That date is taken to mean that no day was chosen
    // yet, and today is used; on later showings the chosen day is kept.
    const QDate gewaehlt = m_tagWahl->date() == QDate(2000, 1, 1) ? jetzt : m_tagWahl->date();
    // Exactly one way leads to the day page: an unchanged date sends no signal and is shown
    // directly, a changed one is shown through dateChanged.
    if (m_tagWahl->date() == gewaehlt)
        tagZeigen(gewaehlt);
    else
        m_tagWahl->setDate(gewaehlt); // shows it
    const verlauf::Abfragen abfragen(m_kontext.aufzeichnung.datei());
    m_kalender->setzeTage(abfragen.kalender(jetzt), m_kontext.einstellungen.MaxKeysTag,
                          m_kontext.einstellungen.MaxKlicksTag);
    pausenZeigen();
    summenZeigen();
}

void StatistikFenster::tagZeigen(const QDate& tag)
{
    if (tag.isValid())
        m_tag->zeigeTag(tag);
    // The tab carries the name of the day it shows, so a past day is not mistaken for today.
    m_seiten->setTabText(0, tag == heute() ? QStringLiteral("Heute")
                                           : QLocale(QLocale::German).toString(tag, QStringLiteral("d. MMMM")));
}

// Builds a complete new chart at each call and swaps it in, so that no bars or axes of the
// previous one have to be updated.
void StatistikFenster::pausenZeigen()
{
    const verlauf::Abfragen abfragen(m_kontext.aufzeichnung.datei());
    const std::vector<verlauf::Tageswert> tage = abfragen.letzteTage(heute());
    auto* gezeigt = new QBarSet(QStringLiteral("Erinnerungen gezeigt"));
    auto* gemacht = new QBarSet(QStringLiteral("Übungen gemacht"));
    gezeigt->setColor(QColor(0x8e, 0x44, 0xad));
    gemacht->setColor(QColor(0x23, 0x9a, 0x3b));
    QStringList namen;
    // Starts at 4, so that days with few or no reminders still get an axis from 0 to 5 and not a
    // flat one.
    int hoechster = 4;
    for (const verlauf::Tageswert& t : tage) {
        // The categories and both bar sets are filled in the same pass, since a bar finds its day
        // by position alone.
        namen << t.tag.toString(QStringLiteral("dd.MM."));
        gezeigt->append(t.erinnerungen);
        gemacht->append(t.uebungen);
        hoechster = std::max(hoechster, t.erinnerungen);
    }
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Erinnerungen und Übungen der letzten 30 Tage"));
    auto* reihe = new QBarSeries;
    reihe->append(gezeigt);
    reihe->append(gemacht);
    // From here on the chart owns the series, and the series its bar sets; the axes added below
    // belong to the chart too, so deleting the chart frees them all.
    chart->addSeries(reihe);
    auto* x = new QBarCategoryAxis;
    x->append(namen);
    x->setLabelsAngle(-90);
    x->setTruncateLabels(false);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    y->setRange(0, hoechster + 1);
    // One tick for each whole number as long as there is room: a highest value of 9 gives 0 to 10
    // with 11 ticks. Beyond that the number stays at 11.
    y->setTickCount(std::min(hoechster + 2, 11));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Series and axes must already belong to the chart before they can be attached to each other.
    reihe->attachAxis(x);
    reihe->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart hands the previous chart back to the caller and does not delete it. The pointer is
    // therefore fetched before the swap and deleted after it, when the view no longer uses it.
    QChart* alt = m_pausen->chart();
    m_pausen->setChart(chart);
    delete alt;
}

void StatistikFenster::summenZeigen()
{
    const verlauf::Abfragen abfragen(m_kontext.aufzeichnung.datei());
    const verlauf::Summen s = abfragen.summen(heute());
    const QLocale de(QLocale::German);
    // The pointers lead into s, which lives to the end of the function; their order matches the
    // rows of the table.
    const verlauf::Tageswert* werte[] = {&s.tag, &s.woche, &s.monat};
    for (int z = 0; z < 3; ++z) {
        m_summen[z][0]->setText(de.toString(werte[z]->tasten));
        m_summen[z][1]->setText(de.toString(werte[z]->klicks));
        m_summen[z][2]->setText(stunden(werte[z]->aktiveMinuten));
        // Exercises are set against reminders, for example 3 von 5 Erinnerungen.
        m_summen[z][3]->setText(
            QStringLiteral("%1 von %2 Erinnerungen").arg(werte[z]->uebungen).arg(werte[z]->erinnerungen));
    }
}

// Asks for content and period, then for the file, and writes after both. Cancelling either dialog
// ends the export before anything is written.
void StatistikFenster::exportieren()
{
    // Lives on the stack and owns its fields, so the dates and the choice can still be read after
    // exec has returned.
    QDialog wahl(this);
    wahl.setObjectName(QStringLiteral("ExportForm"));
    wahl.setWindowTitle(QStringLiteral("Exportieren"));
    auto* form = new QFormLayout(&wahl);
    auto* tage = new QRadioButton(QStringLiteral("eine Zeile je Tag"), &wahl);
    auto* minuten = new QRadioButton(QStringLiteral("eine Zeile je Minute"), &wahl);
    minuten->setObjectName(QStringLiteral("RBMinuten"));
    tage->setChecked(true);
    // Today and the 29 days before it make 30 days, with both ends counted.
    auto* von = new QDateEdit(heute().addDays(-29), &wahl);
    auto* bis = new QDateEdit(heute(), &wahl);
    for (QDateEdit* d : {von, bis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
    }
    form->addRow(QStringLiteral("Inhalt:"), tage);
    form->addRow(QString(), minuten);
    form->addRow(QStringLiteral("Von:"), von);
    form->addRow(QStringLiteral("Bis:"), bis);
    auto* knoepfe = new QDialogButtonBox(&wahl);
    knoepfe->addButton(QStringLiteral("Speichern…"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    form->addRow(knoepfe);
    // The roles of the two buttons decide which signal each one sends; the labels play no part.
    connect(knoepfe, &QDialogButtonBox::accepted, &wahl, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &wahl, &QDialog::reject);
    if (wahl.exec() != QDialog::Accepted)
        return;
    // Equal dates pass and export a single day.
    if (bis->date() < von->date()) {
        m_kontext.meldung(QStringLiteral("Exportieren"), QStringLiteral("„Von“ liegt nach „Bis“."));
        return;
    }
    const QString vorschlag =
        QStringLiteral("verlauf-%1-%2.csv").arg(von->date().toString(Qt::ISODate), bis->date().toString(Qt::ISODate));
    const QString datei =
        QFileDialog::getSaveFileName(this, QStringLiteral("Verlauf exportieren"), vorschlag,
                                     QStringLiteral("CSV-Dateien (*.csv)"), nullptr, QFileDialog::DontUseNativeDialog);
    // An empty name means that the file dialog was cancelled.
    if (datei.isEmpty())
        return;
    // Written out once more, because time has passed in the dialogs and the export reads from the
    // file.
    m_kontext.aufzeichnung.schreibenJetzt();
    verlauf::Ausfuhrwunsch wunsch{datei, von->date(), bis->date(), minuten->isChecked()};
    const verlauf::Abfragen abfragen(m_kontext.aufzeichnung.datei());
    // QSaveFile writes to a temporary file and puts it in place on commit, so an existing export
    // survives a failed attempt.
    QSaveFile aus(datei);
    QString fehler;
    // The steps run in this order and stop at the first failure; commit is reached only after the
    // content was written in full.
    if (!aus.open(QIODevice::WriteOnly) || !verlauf::csvSchreiben(abfragen, wunsch, heute(), aus, fehler) ||
        !aus.commit()) {
        aus.cancelWriting();
        // The reason given by csvSchreiben comes first; if it left none, as when opening fails,
        // the file's own error text is used.
        m_kontext.meldung(QStringLiteral("Exportieren"),
                          QStringLiteral("%1 ließ sich nicht schreiben: %2")
                              .arg(datei, fehler.isEmpty() ? aus.errorString() : fehler));
    }
}

void StatistikFenster::loeschen()
{
    // A refusal ends here, with the history untouched.
    if (!m_kontext.frage(QStringLiteral("Verlauf löschen"),
                         QStringLiteral("Soll der ganze Verlauf gelöscht werden?\nAlle gespeicherten Tage und "
                                        "Minuten gehen verloren; gezählt wird weiter.")))
        return;
    if (!m_kontext.aufzeichnung.loeschen())
        m_kontext.meldung(
            QStringLiteral("Verlauf löschen"),
            QStringLiteral("Der Verlauf ließ sich nicht löschen: %1").arg(m_kontext.aufzeichnung.datei().fehler()));
    // Runs after a failure as well, so the window shows what is really in the file.
    aktualisieren();
}

} // namespace

} // namespace statistik

// Looked up by name when the program loads this library; the window is
// shown and brought up to date by whoever called.
extern "C" __attribute__((visibility("default"))) QWidget* zebStatistikFenster(statistik::StatistikKontext& kontext,
                                                                               QWidget* parent)
{
    // Returns the window hidden. A parent, if given, deletes it; without one that falls to the
    // caller, since closing does not delete it.
    return new statistik::StatistikFenster(kontext, parent);
}
