#include "app/programm.h"

#include "app/kommandozeile.h"
#include "app/verdrahtung.h"

#include "dialogs/dialogbasis.h"
#include "dialogs/instanzmeldung.h"
#include "dialogs/mainform.h"
#include "inputhook/tastfang.h"
#include "platform/clock.h"
#include "platform/gui/desktop.h"
#include "platform/gui/formdialog.h"
#include "platform/gui/fullscreen.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/hintrouter.h"
#include "platform/gui/screenvisual.h"
#include "platform/profile.h"
#include "platform/programdir.h"
#include "platform/random.h"
#include "platform/screenlock/screenlock.h"
#include "platform/session.h"
#include "platform/singleinstance.h"
#include "platform/userfiles.h"
#include "verlauf/ausfuhr.h"
#include "verlauf/verlaufsdatei.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <future>
#include <thread>

#include <fontconfig/fontconfig.h>
#include <malloc.h>

using namespace app;
using namespace dialoge;
using namespace monitor;
using namespace uebung;

namespace {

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
    const app::Aufruf aufruf = app::leseKommandozeile({argv + 1, argv + argc});
    if (const int status = app::beantworteOhneAnzeige(aufruf); status >= 0)
        return status;
    if (aufruf.aktion == app::Aufruf::Aktion::StatistikExport)
        return verlauf::ausfuehren(
            verlauf::standardPfad(),
            {QFile::decodeName(aufruf.exportDatei.c_str()), aufruf.von, aufruf.bis, aufruf.minuten},
            QDate::currentDate());
    // A write to an X server or a peer that went away must fail, not end
    // the program by a signal: the loss of the display then ends it on the
    // main thread with a status, and the settings are already on disk.
    std::signal(SIGPIPE, SIG_IGN);
    // One heap for every thread: the threads that read the fonts and the
    // pictures at start would each leave an arena of their own behind,
    // about 0.4 MB of memory resident for the whole session; nothing here
    // allocates so busily from several threads that they would contend.
    mallopt(M_ARENA_MAX, 1);
    // The first text the main window lays out makes Qt read the font
    // configuration and its caches, a few milliseconds; read on a thread of
    // its own meanwhile, they are there by then. The library is thread-safe,
    // but asked while it reads, it reads everything a second time instead of
    // waiting: whoever needs the fonts first waits for this read.
    const std::shared_future<void> fontconfigGelesen = std::async(std::launch::async, [] { FcInit(); }).share();
    // A colour-mapped screen (8 bits) is drawn through a visual Qt can draw
    // on; where the server has none, the user is told instead of a crash.
    const platform::VisualChoice sicht = platform::chooseVisualForDisplay();
    if (sicht.kind == platform::VisualChoiceKind::None) {
        std::fputs(platform::noVisualText(sicht).c_str(), stderr);
        return 1;
    }
    platform::QtArguments qtArgumente(argc, argv, sicht);
    app::anzeigeFehlerAbfangen();
    QApplication app(qtArgumente.argc(), qtArgumente.argv());
    app::anzeigeFehlerFreigeben();
    platform::GreyColourMaps graustufen(sicht);
    QApplication::setApplicationName(QStringLiteral("ZEB_LOHA"));

    // A second start only wakes the first one; it creates no window and
    // neither reads nor writes the settings.
    platform::SingleInstance instanz(QStringLiteral("ZEB_LOHA"));
    const bool statistik = aufruf.aktion == app::Aufruf::Aktion::Statistik;
    if (statistik)
        instanz.setRequest(platform::SingleInstance::Request::Statistics);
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

    fontconfigGelesen.wait(); // the window's first text is next
    Verdrahtung programm(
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
            .hilfeDatei = platform::fileBesideProgram(QStringLiteral("ZEB_LOHA.HLP")),
            .datenVerzeichnis = platform::programDirectory() + QStringLiteral("/data"),
            .hookSetzen = SETTHEHOOK,
            .hookEntfernen = UNSETTHEHOOK,
            .eingabeAbholen = tastfang::takeWaitingInput,
        },
        // A system-wide install: a user's own UEBUNG.INI in ~/.config/zeb-lockerhand/.
        Einsatz{.katalogOrt =
                    KatalogOrt{platform::folderWritable(platform::programDirectory()), platform::configHome()},
                .verlaufsDatei = verlauf::standardPfad()});
    meldungen.setParent(&programm.hauptfenster());
    // Before the first window is shown, which takes it over.
    const QIcon symbol(ladeBild(QStringLiteral(":/bilder/icon.png")));
    if (!symbol.isNull())
        QApplication::setWindowIcon(symbol);

    // Quiet while presenting: asked only when a reminder is due.
    std::unique_ptr<platform::FullScreenProbe> vollbild;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        vollbild = std::make_unique<platform::FullScreenProbe>();
        programm.vollbildPruefungAnschliessen([&vollbild] { return vollbild->activeWindowIsFullScreen(); });
    }
    platform::ScreenLockWatcher sperre(sitzungsbus(), QDBusConnection::systemBus());
    programm.bildschirmsperreAnschliessen(sperre);
    platform::SessionEndWatcher sitzung;
    programm.sitzungAnschliessen(sitzung, app);
    programm.zweiterStartAnschliessen(instanz);

    // Input devices the evdev backend may not read: said once, when the
    // start (and its hook) is done, instead of counting nothing in silence.
    QTimer::singleShot(0, &programm.hauptfenster(), [&meldungen] {
        const std::string hinweis = tastfang::inputAccessNotice();
        if (!hinweis.empty())
            meldungen.show(platform::MessageKind::Warning, QStringLiteral("Warnung"), QString::fromStdString(hinweis),
                           platform::MessageButtons::Ok);
    });

    programm.starten();
    if (statistik)
        QTimer::singleShot(0, &programm.hauptfenster(), [&programm] { programm.statistikZeigen(); });
    return programm.laufen();
}
