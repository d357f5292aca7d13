#pragma once
// TMainForm: the program's one permanent window. It owns the life cycle,
// the one-second timer adapter and its registration for hook messages, and
// opens the user dialogs. The monitor and the shared state come from the
// composition root; it holds no logic of the monitor and shows no reminder.

#include "dialogs/dialogbasis.h"
#include "exercises/gui/uebungskontext.h"
#include "monitor/lebenszyklus.h"
#include "monitor/monitor.h"
#include "monitor/zeitpause.h"
#include "platform/messagequeue.h"
#include "platform/profile.h"
#include "platform/random.h"
#include "platform/services.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace dialoge {

// Everything the main window takes from outside; app wiring hands in the
// real services, tests their fakes.
struct HauptprogrammDienste {
    const platform::Clock& uhr;
    platform::Beep& beep;
    platform::MessageBox& meldungen;
    platform::HelpViewer& hilfe;
    const platform::Display& anzeige;
    platform::ProfileStore& profile;
    platform::Random& zufall;
    QString einstellungsDatei; // <program folder>/ZEB_LOHA.INI
    QString hilfeDatei;        // <program folder>/ZEB_LOHA.HLP
    QString datenVerzeichnis;  // <program folder>/data
    bool (*hookSetzen)(quint16 fenster, quint16 nachricht) = nullptr;
    void (*hookEntfernen)() = nullptr;
    // Called at each tick before the waiting input is delivered: the hook
    // library hands in what its reader holds for this second.
    void (*eingabeAbholen)() = nullptr;
};

class TMainForm final : public QWidget, private monitor::HauptfensterPort {
    Q_OBJECT
public:
    // monitor and kontext must outlive the window.
    TMainForm(HauptprogrammDienste dienste, monitor::Monitor& monitor, uebung::UebungsKontext& kontext,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // Runs the start-up sequence (shows the window, loads the settings,
    // registers for hook messages, welcome pages, monitor on).
    void FormCreate();

    monitor::Monitor& monitor() { return m_monitor; }
    // A pause for a while: the start button shows it and a press ends it.
    // Without one, the button behaves as it always did.
    void setZeitPause(monitor::ZeitPause* pause) { m_zeitPause = pause; }
    // The monitor as the start button shows it: switched on and not paused.
    bool startKnopfAktiv() const { return m_startAktiv && !(m_zeitPause && m_zeitPause->aktiv()); }
    platform::WindowId fensterId() const { return m_fensterId; }
    bool hauptTimerLaeuft() const { return m_mainTimer.isActive(); }
    // Each second of the main timer, after the input the tick takes and
    // before the monitor's tick: what else is due each second goes with it
    // instead of waking on its own. A plain call rather than a signal: fewer
    // instructions and cache lines in every idle second.
    void setSekundenListener(std::function<void()> listener) { m_sekundenListener = std::move(listener); }
    int exitCode() const { return m_exitCode; }
    // The program is ending: closed, the session ended, or the hooks refused.
    bool beendet() const { return m_beendet; }

    QLabel* Titelbild = nullptr;
    QLabel* Hintpanel = nullptr;
    QPushButton* SBPerson = nullptr;
    QPushButton* SBEinstellungen = nullptr;
    QPushButton* SBUebungen = nullptr;
    QPushButton* SBHilfe = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SBStart = nullptr;

public slots:
    // The desktop session ends: no question, then the program ends.
    void sitzungsEnde();
    // A second start asked for this window.
    void vorigeInstanzZeigen();
    // A reminder has closed: what its exercise dialog changed is written.
    void nachErinnerung();
    // The pause for a while began or ended: the start button follows.
    void zeitPauseGeaendert();
    // The record changed outside a dialog (the tray menu): written at once.
    void einstellungenGeaendert();

signals:
    // The start button changed (by the button, the start-up or a pause).
    void startKnopfGeaendert();
    // The main timer started (true) or stopped.
    void hauptTimerGeschaltet(bool an);

public slots:

    void SBStartClick();
    // Delivers the input waiting in a batch now, before the monitor is
    // switched, so it counts in the state it came in.
    void eingabenZustellen();
    void SBPersonClick();
    void SBEinstellungenClick();
    void SBUebungenClick();
    void SBHilfeClick();
    void SpeedButton1Click();
    void TitelbildClick();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The timer's second: the input it takes, the listener, the monitor.
    void hauptTimerTick();
    // HauptfensterPort
    void zufallInitialisieren() override;
    void farbtiefePruefen() override;
    void titelbildLaden() override;
    void fensterZeigen() override;
    void hilfedateiSetzen(const QString& pfad) override;
    bool hooksRegistrieren() override;
    void hooksEntfernen() override;
    void beendenAnfordern(int exitCode) override;
    void meldung(const QString& text) override;
    void fehler(const QString& text) override;
    void stoerungAusgeben(const QString& text) override;
    bool willkommenZeigen(bool showInfo) override;
    void startKnopfAnzeigen(bool aktiv) override;
    void captionSetzen(const QString& caption) override;
    bool frage(const QString& text) override;

    void ZeigeHint();
    DialogHilfe dialogHilfe() const;
    void FormActivate();
    void aufbauen();

    HauptprogrammDienste m_dienste;
    monitor::Monitor& m_monitor;
    uebung::UebungsKontext& m_kontext;
    std::unique_ptr<monitor::EinstellungsDatei> m_datei;
    std::unique_ptr<monitor::Lebenszyklus> m_lebenszyklus;
    QTimer m_mainTimer;
    std::function<void()> m_sekundenListener;
    monitor::ZeitPause* m_zeitPause = nullptr;
    bool m_startAktiv = false;
    platform::WindowId m_fensterId = 0;
    int m_exitCode = 0;
    bool m_beendet = false;
};

// Runs the message loop until the program is told to quit and returns the
// program's exit status.
int Nachrichtenschleife(TMainForm& MainForm);

} // namespace dialoge
