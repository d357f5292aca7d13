#include "app/verdrahtung.h"

#include "dialogs/aktivitaetsmeldung.h"
#include "platform/everysecond.h"
#include "platform/screenlock/screenlock.h"
#include "platform/session.h"
#include "platform/singleinstance.h"

#include <QGuiApplication>
#include <QSessionManager>

using namespace dialoge;
using namespace monitor;
using namespace uebung;

namespace app {

namespace {

constexpr int kVerlaufOeffnenNachMs = 1000;

UebungsKontext kontextFuer(Programmzustand& zustand, const HauptprogrammDienste& dienste, const Einsatz& einsatz)
{
    UebungsKontext kontext{zustand.Einstellungen, zustand.EventAktiv, dienste.datenVerzeichnis,
                           dienste.hilfeDatei,    dienste.hilfe,      dienste.meldungen,
                           dienste.zufall};
    kontext.uhr = &dienste.uhr;
    kontext.katalogOrt = einsatz.katalogOrt;
    return kontext;
}

statistik::StatistikKontext statistikKontext(verlauf::Aufzeichnung& verlauf, const Programmzustand& zustand,
                                             const HauptprogrammDienste& dienste)
{
    platform::MessageBox& meldungen = dienste.meldungen;
    platform::HelpViewer& hilfe = dienste.hilfe;
    return {
        .aufzeichnung = verlauf,
        .einstellungen = zustand.Einstellungen,
        .uhr = dienste.uhr,
        .frage =
            [&meldungen](const QString& titel, const QString& text) {
                return meldungen.show(platform::MessageKind::Confirmation, titel, text,
                                      platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
            },
        .meldung =
            [&meldungen](const QString& titel, const QString& text) {
                meldungen.show(platform::MessageKind::Warning, titel, text, platform::MessageButtons::Ok);
            },
        .hilfe = [&hilfe, datei = dienste.hilfeDatei] { hilfe.showContext(datei, statistik::kHilfeKontext); },
    };
}

} // namespace

Verdrahtung::Verdrahtung(const HauptprogrammDienste& dienste, const Einsatz& einsatz)
    : m_monitor(dienste.uhr, dienste.beep, m_zustand),
      m_verlauf(dienste.uhr, m_zustand.Einstellungen, einsatz.verlaufsDatei),
      m_statistik(statistikKontext(m_verlauf, m_zustand, dienste)), m_kontext(kontextFuer(m_zustand, dienste, einsatz)),
      m_hauptfenster(dienste, m_monitor, m_kontext), m_erinnerungen(m_kontext, &m_hauptfenster),
      m_zeitPause(dienste.uhr, m_monitor), m_anschluss(m_hauptfenster, m_zeitPause, [this] { statistikZeigen(); }),
      m_infobereich(m_anschluss)
{
    // A reminder that opens while the user types takes no keys meant for
    // another window.
    m_kontext.letzteTaste = [this] { return m_monitor.letzteTaste(); };

    // The dispatcher only announces; the reminder opens from the event loop,
    // outside the monitor's call chain, and the monitor waits with its timer
    // stopped until it hears the reminder closed. What the reminder's
    // exercise dialog changed is written before the timer runs again.
    // The history notes each reminder in the minute it was announced, and
    // how the user answered it.
    QObject::connect(&m_monitor, &Monitor::erinnerungFaellig, &m_erinnerungen,
                     [this](EventArt art) { m_verlauf.erinnerungGezeigt(art); });
    QObject::connect(&m_monitor, &Monitor::erinnerungFaellig, &m_erinnerungen, &Erinnerungsdialoge::zeige,
                     Qt::QueuedConnection);
    QObject::connect(&m_erinnerungen, &Erinnerungsdialoge::geschlossen, &m_monitor, [this](bool uebungGenommen) {
        m_verlauf.erinnerungBeantwortet(uebungGenommen);
        m_hauptfenster.nachErinnerung();
        m_monitor.erinnerungGeschlossen();
    });

    // The history keeps the counted input by the minute; it is written at
    // each minute's turn on the second's tick below, and opened a second
    // after the start: its check reads the whole file (10 ms for a year's,
    // more from a cold disk), which in the loop's first turn kept the main
    // window from being painted. A damaged file moved aside is said once,
    // outside the tick.
    m_monitor.setEingabeListener([this](quintptr art) { m_verlauf.eingabe(art); });
    m_verlauf.setHinweis([this, &meldungen = dienste.meldungen](const QString& text) {
        QTimer::singleShot(0, &m_hauptfenster, [&meldungen, text] {
            meldungen.show(platform::MessageKind::Warning, QStringLiteral("Verlauf"), text,
                           platform::MessageButtons::Ok);
        });
    });
    QTimer::singleShot(kVerlaufOeffnenNachMs, &m_hauptfenster, [this] { m_verlauf.oeffnen(); });

    // Pause for a while and the tray icon.
    m_hauptfenster.setZeitPause(&m_zeitPause);
    m_zeitPause.setListener([this, lief = false]() mutable {
        if (m_zeitPause.aktiv() && !lief)
            m_verlauf.zeitPauseBegonnen();
        lief = m_zeitPause.aktiv();
        m_hauptfenster.zeitPauseGeaendert();
        m_infobereich.aktualisieren();
    });
    QObject::connect(&m_hauptfenster, &TMainForm::startKnopfGeaendert, &m_infobereich, &Infobereich::aktualisieren);
    // Each second the pause's check and the tray: with the main timer's
    // tick while it runs, on a timer of their own only while it stands
    // still (the pause stops it), so an idle second is one timer event, not
    // two. The main window calls it after the input the tick takes and
    // before the monitor's tick, so the history closes a minute with every
    // key the monitor counted in it.
    const auto jedeSekunde = [this] { this->jedeSekunde(); };
    m_sekunde.setInterval(1000);
    QObject::connect(&m_sekunde, &QTimer::timeout, &m_infobereich, jedeSekunde);
    m_hauptfenster.setSekundenListener(jedeSekunde);
    QObject::connect(&m_hauptfenster, &TMainForm::hauptTimerGeschaltet, &m_sekunde, [this](bool an) {
        if (an)
            m_sekunde.stop();
        else
            m_sekunde.start();
    });
    if (!m_hauptfenster.hauptTimerLaeuft())
        m_sekunde.start();
}

void Verdrahtung::vollbildPruefungAnschliessen(std::function<bool()> pruefung)
{
    m_monitor.setVollbildPruefung(std::move(pruefung));
}

void Verdrahtung::bildschirmsperreAnschliessen(platform::ScreenLockWatcher& sperre)
{
    QObject::connect(&sperre, &platform::ScreenLockWatcher::lockedChanged, &m_hauptfenster,
                     [this](bool gesperrt) { m_monitor.setBildschirmGesperrt(gesperrt); });
    m_monitor.setBildschirmGesperrt(sperre.locked());
}

void Verdrahtung::sitzungAnschliessen(platform::SessionEndWatcher& sitzung, QGuiApplication& anwendung)
{
    aktivitaetAufAnfrageMelden(sitzung, m_monitor);
    // The minute begun is written at the end too, before anything else ends.
    QObject::connect(&sitzung, &platform::SessionEndWatcher::sessionEnding, &m_hauptfenster,
                     [this] { m_verlauf.beenden(); });
    QObject::connect(&anwendung, &QCoreApplication::aboutToQuit, &m_hauptfenster, [this] { m_verlauf.beenden(); });
    QObject::connect(&sitzung, &platform::SessionEndWatcher::sessionEnding, &m_hauptfenster, &TMainForm::sitzungsEnde);
    // The session manager asks to commit data only when the session ends; a
    // save-state request also comes at checkpoints, so it must not end us.
    QObject::connect(&anwendung, &QGuiApplication::commitDataRequest, &m_hauptfenster,
                     [this](QSessionManager& manager) {
                         manager.setRestartHint(QSessionManager::RestartNever);
                         m_hauptfenster.sitzungsEnde();
                     });
    QObject::connect(&anwendung, &QGuiApplication::saveStateRequest, &m_hauptfenster,
                     [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
}

void Verdrahtung::zweiterStartAnschliessen(platform::SingleInstance& instanz)
{
    QObject::connect(&instanz, &platform::SingleInstance::activationRequested, &m_hauptfenster,
                     &TMainForm::vorigeInstanzZeigen);
    QObject::connect(&instanz, &platform::SingleInstance::statisticsRequested, &m_hauptfenster,
                     [this] { statistikZeigen(); });
}

void Verdrahtung::starten()
{
    m_infobereich.zeigen();
    m_hauptfenster.FormCreate();
}

int Verdrahtung::laufen()
{
    return Nachrichtenschleife(m_hauptfenster);
}

ZEB_EVERY_SECOND void Verdrahtung::jedeSekunde()
{
    const bool pause = m_zeitPause.aktiv();
    m_verlauf.sekunde({.aus = !pause && !m_hauptfenster.startKnopfAktiv(), .zeitPause = pause});
    m_zeitPause.pruefen();
    m_infobereich.aktualisieren();
}

} // namespace app
