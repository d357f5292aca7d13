#pragma once
// The two implementations of the system services the command pass uses:
// Desktopdienste for the dialog (windows through the window manager, the
// session through D-Bus) and Batchdienste for batch mode, which starts and
// waits for programs but leaves the display and the session alone.

#include "install/lauf/systemdienste.h"
#include "install/system/prozesse.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace installer::system {

class Fensterverwaltung;
class Sitzungsende;

// What both have: starting programs, reaping them, the clock of the waits.
class Programmdienste : public Systemdienste {
public:
    Programmdienste();
    Programmstart starte(const QStringList& argv, const QString& arbeitsordner) override;
    bool laeuft(qint64 pid) override;
    qint64 millisekunden() override { return m_uhr.elapsed(); }
    void schlafe(int millisekunden) override;

protected:
    Kinder m_kinder;

private:
    QElapsedTimer m_uhr;
};

class Desktopdienste final : public Programmdienste {
public:
    Desktopdienste();
    ~Desktopdienste() override;

    bool wartetAufFenster() const override { return true; }
    bool hatSichtbaresFenster(qint64 pid) override;
    void zeigeFensterVon(qint64 pid, Anzeigeart art) override;
    void zeige(const QString& programmName, Anzeigeart art) override;
    void minimiereAndere() override;
    bool beendeSitzung(int code, const std::function<void()>& vorbereiten) override;

private:
    Fensterverwaltung& fenster();

    std::unique_ptr<Fensterverwaltung> m_fenster; // opened on first use
};

class Batchdienste final : public Programmdienste {
public:
    // protokolliere writes the exitwindows event of the transcript. With
    // beendeSitzung (--allow-exitwindows) EXITWINDOWS asks the session
    // manager through it, as the dialog does, after writing the event; it
    // returns whether the session manager took the request. Without it the
    // session is left alone.
    explicit Batchdienste(std::function<void(int code)> protokolliere,
                          std::function<bool(int code)> beendeSitzung = {});
    ~Batchdienste() override;

    bool wartetAufFenster() const override { return false; }
    bool hatSichtbaresFenster(qint64) override { return false; }
    void zeigeFensterVon(qint64, Anzeigeart) override {}
    void zeige(const QString&, Anzeigeart) override {}
    void minimiereAndere() override {}
    bool beendeSitzung(int code, const std::function<void()>& vorbereiten) override;

private:
    std::function<void(int)> m_protokolliere;
    std::function<bool(int)> m_beendeSitzung;
};

} // namespace installer::system
