// Memory over a working day of reminders: the exercise reminder opens with
// the shipped catalogue, animates its exercise for a moment and is closed,
// again and again (an 8-hour day with one every 3 minutes is 160), offscreen.
// Prints the resident memory before the first and after the 1st, 5th, 20th,
// 80th and last reminder. Usage: bench_reminders_rss [count] [uebung]; with
// "uebung" each time the exercise dialog itself opens and animates (as when
// the user takes the reminder's offer), on the next exercise of the catalogue.
#include "bench/speicher.h"
#include "bench/stummedienste.h"
#include "exercises/gui/uebungsdialoge.h"
#include "exercises/gui/uebungskontext.h"
#include "platform/programdir.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

using bench::rssMb;
using bench::StummeHilfe;
using bench::StummeMeldungen;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 160;
    const bool uebung = argc > 2 && std::string(argv[2]) == "uebung";
    monitor::TEinstellungsDaten einstellungen;
    bool eventAktiv = false;
    StummeHilfe hilfe;
    StummeMeldungen meldungen;
    platform::Random zufall{1};
    uebung::UebungsKontext kontext{einstellungen, eventAktiv, platform::programDirectory() + QStringLiteral("/data"),
                                   QString(),     hilfe,      meldungen,
                                   zufall};
    uebung::Erinnerungsdialoge dialoge(kontext, nullptr);
    std::printf("before the first reminder: RSS %.1f MB\n", rssMb());
    for (int i = 1; i <= count; ++i) {
        // Long enough for the first frames to be shown and the rest decoded.
        QTimer::singleShot(uebung ? 3000 : 400, [] {
            if (QWidget* offen = QApplication::activeModalWidget())
                offen->close();
        });
        if (uebung) {
            // Each day's exercises differ: the speed decides nothing here, the
            // random start picks the exercise.
            zufall = platform::Random{static_cast<quint32>(i)};
            uebung::zeigeUebungenAusserPlan(kontext, nullptr, 3);
        } else {
            dialoge.zeigeUebungEvent();
        }
        if (i == 1 || i == 5 || i == 20 || i == 80 || i == count)
            std::printf("after reminder %3d: RSS %.1f MB\n", i, rssMb());
    }
    return 0;
}
