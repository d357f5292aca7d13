#include "app/programm.h"

#include "app/kommandozeile.h"

#include "dialogs/aktivitaetsmeldung.h"
#include "dialogs/dialogbasis.h"
#include "dialogs/infobereich.h"
#include "dialogs/instanzmeldung.h"
#include "dialogs/mainform.h"
#include "exercises/gui/uebungsdialoge.h"
#include "exercises/gui/uebungskontext.h"
#include "inputhook/tastfang.h"
#include "monitor/monitor.h"
#include "monitor/programmzustand.h"
#include "monitor/zeitpause.h"
#include "platform/clock.h"
#include "platform/gui/desktop.h"
#include "platform/gui/formdialog.h"
#include "platform/gui/fullscreen.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/hintrouter.h"
#include "platform/profile.h"
#include "platform/programdir.h"
#include "platform/random.h"
#include "platform/screenlock/screenlock.h"
#include "platform/session.h"
#include "platform/singleinstance.h"
#include "platform/userfiles.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QSessionManager>
#include <QTimer>

#include <csignal>
#include <future>
#include <thread>

#include <fontconfig/fontconfig.h>

using namespace dialoge;

using namespace uebung;

using namespace monitor;

namespace {

// The dispatcher only announces; the reminder opens from the event loop,
// outside the monitor's call chain, and the monitor waits with its timer
// stopped until it hears the reminder closed. What the reminder's exercise
// dialog changed is written before the timer runs again.
void erinnerungenAnschliessen(Monitor& monitor, Erinnerungsdialoge& dialoge, TMainForm& MainForm)
{
    QObject::connect(&monitor, &Monitor::erinnerungFaellig, &dialoge, &Erinnerungsdialoge::zeige, Qt::QueuedConnection);
    QObject::connect(&dialoge, &Erinnerungsdialoge::geschlossen, &monitor, [&monitor, &MainForm] {
        MainForm.nachErinnerung();
        monitor.erinnerungGeschlossen();
    });
}

// The desktop's session bus, but only where the session names one: asking
// for it otherwise would start a bus daemon of its own.
QDBusConnection sitzungsbus()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QDBusConnection(QStringLiteral("kein-sitzungsbus"));
    return QDBusConnection::sessionBus();
}

} // namespace

int runZebLoha(int argc, char** argv)
{
    // What shows no window is answered before anything looks for a display.
    if (const int status = app::beantworteOhneAnzeige(app::leseKommandozeile({argv + 1, argv + argc})); status >= 0)
        return status;
    // A write to an X server or a peer that went away must fail, not end
    // the program by a signal: the loss of the display then ends it on the
    // main thread with a status, and the settings are already on disk.
    std::signal(SIGPIPE, SIG_IGN);
    // The first text the main window lays out makes Qt read the font
    // configuration and its caches, a few milliseconds; read on a thread of
    // its own meanwhile, they are there by then. The library is thread-safe,
    // but asked while it reads, it reads everything a second time instead of
    // waiting: whoever needs the fonts first waits for this read.
    const std::shared_future<void> fontconfigGelesen = std::async(std::launch::async, [] { FcInit(); }).share();
    app::anzeigeFehlerAbfangen();
    QApplication app(argc, argv);
    app::anzeigeFehlerFreigeben();
    QApplication::setApplicationName(QStringLiteral("ZEB_LOHA"));

    // A second start only wakes the first one; it creates no window and
    // neither reads nor writes the settings.
    platform::SingleInstance instanz(QStringLiteral("ZEB_LOHA"));
    if (!instanz.becomePrimary())
        return einzigeInstanzVerweigert(instanz.refusal());

    // Qt's list of fonts and the main window's font, and the pictures of
    // the first window, are made ready on other threads while this one
    // builds the window. Both are thread-safe.
    std::jthread schriftlisteVorab([fontconfigGelesen] {
        fontconfigGelesen.wait();
        QFontDatabase::families();
        QFontMetrics(platform::arial(13)).height();
    });
    const Bildvorrat bilderVorab({QStringLiteral(":/bilder/icon.png"), QStringLiteral(":/bilder/ZEB_LOHA.png")});

    platform::HintRouter::instance();

    platform::SystemClock uhr;
    platform::DesktopBeep beep;
    platform::DesktopMessageBox meldungen;
    platform::DesktopHelpViewer hilfe;
    platform::DesktopDisplay anzeige;
    platform::FileProfileStore profile;
    platform::Random zufall;
    const QString hilfeDatei = platform::fileBesideProgram(QStringLiteral("ZEB_LOHA.HLP"));
    const QString datenVerzeichnis = platform::programDirectory() + QStringLiteral("/data");

    Programmzustand zustand;
    Monitor monitor(uhr, beep, zustand);
    UebungsKontext kontext{
        zustand.Einstellungen, zustand.EventAktiv, datenVerzeichnis, hilfeDatei, hilfe, meldungen, zufall};
    // Keys typed on into a reminder that opened right after typing do not
    // press its buttons.
    kontext.tippschutzMs = 1000;
    kontext.kuerzlichEingabe = [&monitor] { return monitor.ticksSeitEingabe() <= 5; };
    // A system-wide install: a user's own UEBUNG.INI in ~/.config/zeb-lockerhand/.
    kontext.katalogOrt = KatalogOrt{platform::folderWritable(platform::programDirectory()), platform::configHome()};

    fontconfigGelesen.wait(); // the window's first text is next
    TMainForm MainForm(
        HauptprogrammDienste{
            .uhr = uhr,
            .beep = beep,
            .meldungen = meldungen,
            .hilfe = hilfe,
            .anzeige = anzeige,
            .profile = profile,
            .zufall = zufall,
            // Beside the program where the user may write there, else (a
            // system-wide install) in ~/.config/zeb-lockerhand/.
            .einstellungsDatei = platform::userFileBesideProgramOrInConfig(QString::fromLatin1(kEinstellungsDatei)),
            .hilfeDatei = hilfeDatei,
            .datenVerzeichnis = datenVerzeichnis,
            .hookSetzen = SETTHEHOOK,
            .hookEntfernen = UNSETTHEHOOK,
        },
        monitor, kontext);
    meldungen.setParent(&MainForm);
    // Before the first window is shown, which takes it over.
    const QIcon symbol(ladeBild(QStringLiteral(":/bilder/icon.png")));
    if (!symbol.isNull())
        QApplication::setWindowIcon(symbol);
    Erinnerungsdialoge erinnerungen(kontext, &MainForm);
    erinnerungenAnschliessen(monitor, erinnerungen, MainForm);

    // Quiet while presenting: asked only when a reminder is due.
    std::unique_ptr<platform::FullScreenProbe> vollbild;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        vollbild = std::make_unique<platform::FullScreenProbe>();
        monitor.setVollbildPruefung([&vollbild] { return vollbild->activeWindowIsFullScreen(); });
    }
    // A locked screen counts as absence.
    platform::ScreenLockWatcher sperre(sitzungsbus(), QDBusConnection::systemBus());
    QObject::connect(&sperre, &platform::ScreenLockWatcher::lockedChanged, &MainForm,
                     [&monitor](bool gesperrt) { monitor.setBildschirmGesperrt(gesperrt); });
    monitor.setBildschirmGesperrt(sperre.locked());

    // Pause for a while and the tray icon. The pause has its own check each
    // second, since the main timer stands still meanwhile.
    ZeitPause zeitPause(uhr, monitor);
    MainForm.setZeitPause(&zeitPause);
    HauptfensterAnschluss anschluss(MainForm, zeitPause);
    Infobereich infobereich(anschluss);
    zeitPause.setListener([&MainForm, &infobereich] {
        MainForm.zeitPauseGeaendert();
        infobereich.aktualisieren();
    });
    QObject::connect(&MainForm, &TMainForm::startKnopfGeaendert, &infobereich, &Infobereich::aktualisieren);
    // Each second the pause's check and the tray: with the main timer's
    // tick while it runs, on a timer of their own only while it stands
    // still, so an idle second is one timer event, not two.
    const auto jedeSekunde = [&zeitPause, &infobereich] {
        zeitPause.pruefen();
        infobereich.aktualisieren();
    };
    QTimer sekunde;
    sekunde.setInterval(1000);
    QObject::connect(&sekunde, &QTimer::timeout, &infobereich, jedeSekunde);
    QObject::connect(&MainForm, &TMainForm::hauptTimerTick, &infobereich, jedeSekunde);
    QObject::connect(&MainForm, &TMainForm::hauptTimerGeschaltet, &sekunde, [&sekunde](bool an) {
        if (an)
            sekunde.stop();
        else
            sekunde.start();
    });
    if (!MainForm.hauptTimerLaeuft())
        sekunde.start();
    infobereich.zeigen();

    // Input devices the evdev backend may not read: said once, when the
    // start (and its hook) is done, instead of counting nothing in silence.
    QTimer::singleShot(0, &MainForm, [&meldungen] {
        const std::string hinweis = tastfang::inputAccessNotice();
        if (!hinweis.empty())
            meldungen.show(platform::MessageKind::Warning, QStringLiteral("Warnung"), QString::fromStdString(hinweis),
                           platform::MessageButtons::Ok);
    });

    QObject::connect(&instanz, &platform::SingleInstance::activationRequested, &MainForm,
                     &TMainForm::vorigeInstanzZeigen);
    platform::SessionEndWatcher sitzung;
    aktivitaetAufAnfrageMelden(sitzung, monitor);
    QObject::connect(&sitzung, &platform::SessionEndWatcher::sessionEnding, &MainForm, &TMainForm::sitzungsEnde);
    // The session manager asks to commit data only when the session ends; a
    // save-state request also comes at checkpoints, so it must not end us.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &MainForm, [&MainForm](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        MainForm.sitzungsEnde();
    });
    QObject::connect(&app, &QGuiApplication::saveStateRequest, &MainForm,
                     [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });

    MainForm.FormCreate();
    return Nachrichtenschleife(MainForm);
}
