#pragma once
// Infobereich: the program's icon in the desktop's tray (notification area),
// in the start button's colours, with the time to the next reminders as its
// tooltip and a menu for the main window, start/stop, a pause for a while,
// quiet at full screen and the end. It decides nothing: it shows the state
// its Anschluss reports and passes each choice back to it.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace monitor {
class ZeitPause;
}

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace dialoge {

struct InfobereichStand {
    bool aktiv = false;
    std::optional<QDateTime> pauseBis; // a pause for a while is running
    int minutenBisPause = -1;          // -1: the reminder is switched off
    int minutenBisUebung = -1;
    bool ruheBeiVollbild = true;
    bool operator==(const InfobereichStand&) const = default;
};

// What the tray reports and switches; the composition root implements it.
class InfobereichAnschluss {
public:
    virtual ~InfobereichAnschluss() = default;
    virtual InfobereichStand stand() const = 0;
    virtual void hauptfensterZeigen() = 0;
    virtual void startStop() = 0; // as the start button
    virtual void pausieren(int minuten) = 0;
    virtual void ruheBeiVollbildSetzen(bool an) = 0;
    virtual void beenden() = 0; // as "Programm beenden" in the main window
    // Opens the window "Statistik"; without one the menu has no entry.
    virtual bool hatStatistik() const { return false; }
    virtual void statistikZeigen() {}
};

// The tooltip's text for a state.
QString infobereichText(const InfobereichStand& stand);

class TMainForm;

// The tray's connection to the main window, the monitor and a pause for a
// while; changes of the quiet switch are written like a dialog's.
class HauptfensterAnschluss final : public InfobereichAnschluss {
public:
    // statistik opens the window "Statistik"; empty: the menu has no entry.
    HauptfensterAnschluss(TMainForm& form, monitor::ZeitPause& pause, std::function<void()> statistik = {})
        : m_form(form), m_pause(pause), m_statistik(std::move(statistik))
    {
    }
    InfobereichStand stand() const override;
    void hauptfensterZeigen() override;
    void startStop() override;
    void pausieren(int minuten) override;
    void ruheBeiVollbildSetzen(bool an) override;
    void beenden() override;
    bool hatStatistik() const override { return bool(m_statistik); }
    void statistikZeigen() override { m_statistik(); }

private:
    TMainForm& m_form;
    monitor::ZeitPause& m_pause;
    std::function<void()> m_statistik;
};

class Infobereich final : public QObject {
    Q_OBJECT
public:
    explicit Infobereich(InfobereichAnschluss& anschluss, QObject* parent = nullptr);
    ~Infobereich() override;

    // Shows the icon; where no tray is running yet it appears as soon as
    // one starts.
    void zeigen();
    // Takes the current state over (cheap when nothing changed).
    void aktualisieren();

    QMenu* menue() const { return m_menue; }
    QSystemTrayIcon* symbol() const { return m_symbol; }

private:
    InfobereichAnschluss& m_anschluss;
    QMenu* m_menue;
    QSystemTrayIcon* m_symbol;
    QAction* m_startStop;
    QAction* m_ruhe;
    std::optional<InfobereichStand> m_gezeigt;
};

} // namespace dialoge
