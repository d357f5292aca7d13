// Memory over one simulated working day of the whole program as it is wired:
// the main window, the monitor and the reminder dialogs, offscreen, on a
// clock the run moves. Input arrives through the hook's message queue (two
// keys a second in 45 seconds of each minute, a click every ten), so pauses,
// exercises and limits come due as they would; each reminder is read for a
// moment and closed, every fourth offer of an exercise is taken up and the
// exercise animates for a moment. Prints the resident memory after the
// start, after the first reminder and at each full hour, with the reminders
// so far. Usage: bench_arbeitstag_rss [hours]   (default 8)
#include "app/verdrahtung.h"
#include "bench/speicher.h"
#include "bench/stummedienste.h"
#include "platform/hookprotocol.h"
#include "platform/messagequeue.h"
#include "platform/programdir.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/memoryprofilestore.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace {

struct Hook {
    platform::WindowId fenster = 0;
    quint32 nachricht = 0;
} g_hook;

bool hookSetzen(quint16 fenster, quint16 nachricht)
{
    g_hook = {fenster, nachricht};
    return true;
}

void hookEntfernen()
{
    g_hook = {};
}

// Two keys a second in the first 45 seconds of each minute, a click every
// ten: the quiet quarter lets the reminders in, which never come while the
// user types.
void eingabe(int sekunde)
{
    if (sekunde % 60 >= 45)
        return;
    for (int k = 0; k < 2; ++k)
        platform::postMessage(g_hook.fenster, g_hook.nachricht, ikTaste, 0);
    if (sekunde % 10 == 0)
        platform::postMessage(g_hook.fenster, g_hook.nachricht, ikLinks, 0);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int stunden = argc > 1 ? std::atoi(argv[1]) : 8;
    if (stunden <= 0) {
        std::fprintf(stderr, "usage: bench_arbeitstag_rss [hours]\n");
        return 2;
    }
    const QString ini = QStringLiteral("/zeb/ZEB_LOHA.INI");
    const QString daten = platform::programDirectory() + QStringLiteral("/data");

    platform::testing::FakeClock uhr;
    bench::StillerBeep beep;
    bench::StummeMeldungen meldungen;
    bench::StummeHilfe hilfe;
    platform::testing::FakeDisplay anzeige;
    platform::testing::MemoryProfileStore profile;
    platform::Random zufall{1};
    // A pause every 3 minutes of work, an exercise every 7.
    profile.setFileBytes(ini, QByteArray("[User]\r\nName=Erika\r\nShowInfo=-\r\nAktivStart=+\r\nBeepOnEvent=-\r\n"
                                         "[Intervalle]\r\nSeksPauseMax=180\r\nSeksUebungMax=420\r\n"));
    // The program's own wiring on these services.
    app::Verdrahtung programm(dialoge::HauptprogrammDienste{
        .uhr = uhr,
        .beep = beep,
        .meldungen = meldungen,
        .hilfe = hilfe,
        .anzeige = anzeige,
        .profile = profile,
        .zufall = zufall,
        .einstellungsDatei = ini,
        .hilfeDatei = QString(),
        .datenVerzeichnis = daten,
        .hookSetzen = hookSetzen,
        .hookEntfernen = hookEntfernen,
    });
    dialoge::TMainForm& form = programm.hauptfenster();
    monitor::Monitor& monitor = programm.monitor();
    int gezeigt = 0;
    QObject::connect(&programm.erinnerungen(), &uebung::Erinnerungsdialoge::geschlossen, &app,
                     [&gezeigt] { ++gezeigt; });

    // The user, every 150 ms of real time: a dialog seen once is closed the
    // next time; on every fourth reminder that offers one, the exercise.
    QTimer nutzer;
    nutzer.setInterval(150);
    int angeboten = 0;
    QObject::connect(&nutzer, &QTimer::timeout, [&angeboten] {
        QWidget* offen = QApplication::activeModalWidget();
        if (!offen)
            return;
        if (offen->property("benchGesehen").toBool()) {
            offen->close();
            return;
        }
        offen->setProperty("benchGesehen", true);
        auto* uebung = offen->findChild<QPushButton*>(QStringLiteral("BBewegung"));
        if (uebung && ++angeboten % 4 == 0) {
            // The exercise dialog runs its own loop inside the click, so the
            // click comes after this call: a timer's slot is not run again
            // while it runs. This timer closes the exercise a moment later.
            QTimer::singleShot(0, uebung, &QPushButton::click);
        }
    });
    nutzer.start();

    // The day's seconds are the main window's own timer, run as fast as the
    // loop turns: each tick goes the program's way (the second's input
    // handed in, then the monitor); after it the clock moves on and the next
    // second's input arrives.
    auto* hauptTimer = form.findChild<QTimer*>(QStringLiteral("MainTimer"));
    if (!hauptTimer) {
        std::fprintf(stderr, "bench_arbeitstag_rss: the main window has no main timer\n");
        return 1;
    }
    hauptTimer->setInterval(0);
    int sekunde = 0;
    bool ersteGemeldet = false;
    QObject::connect(hauptTimer, &QTimer::timeout, &app, [&] {
        ++sekunde;
        if (!ersteGemeldet && gezeigt > 0) {
            ersteGemeldet = true;
            std::printf("after the first reminder: RSS %.1f MB\n", bench::rssMb());
        }
        if (sekunde % 3600 == 0) {
            const auto& proStunde = monitor.aktivitaet().StundenKeys();
            std::printf("hour %d: RSS %.1f MB, %d reminders (%d exercises taken), %d keys today\n", sekunde / 3600,
                        bench::rssMb(), gezeigt, angeboten / 4, std::accumulate(proStunde.begin(), proStunde.end(), 0));
            std::fflush(stdout);
        }
        if (sekunde >= stunden * 3600) {
            hauptTimer->stop();
            QCoreApplication::exit(0); // quit() would close the main window, which first asks the user
            return;
        }
        uhr.advanceSeconds(1);
        eingabe(sekunde);
    });

    programm.starten();
    if (g_hook.fenster == 0 || !monitor.mainTimerEnabled()) {
        std::fprintf(stderr, "bench_arbeitstag_rss: the monitor did not start\n");
        return 1;
    }
    std::printf("after the start: RSS %.1f MB\n", bench::rssMb());
    std::fflush(stdout);
    eingabe(0);
    return QApplication::exec();
}
