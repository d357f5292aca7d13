#pragma once
// What the system commands need of the desktop around the installer:
// starting a program, finding its windows, showing and minimising other
// programs' windows, ending the session, and a monotonic clock for their
// waits. The real implementation lives in install/system/; batch mode uses
// another that never touches the display or the session. Nothing here
// shows a box or knows the script.

#include <QString>
#include <QStringList>

#include <functional>

namespace installer {

// The first field of EXEC, EXECWAIT and SHOW: 2 maximised, 3 minimised,
// 4 hidden, anything else a normal window.
enum class Anzeigeart { Normal, Maximiert, Minimiert, Verborgen };
Anzeigeart anzeigeartAus(const QString& bereinigt);

struct Programmstart {
    qint64 pid = -1;
    int fehler = 0; // errno of a start that failed
    bool ok() const { return pid > 0; }
};

class Systemdienste {
public:
    virtual ~Systemdienste() = default;

    // Starts argv[0] with its argv, no shell, in the given folder. A start
    // that fails is known when this returns.
    virtual Programmstart starte(const QStringList& argv, const QString& arbeitsordner) = 0;
    // Whether the process is still running; an ended child is reaped.
    virtual bool laeuft(qint64 pid) = 0;

    // true: EXEC looks for the program's window and waits for it to close
    // (the dialog); false: it waits for the process to end (batch mode).
    virtual bool wartetAufFenster() const = 0;
    // A visible top-level window of the process or of one of its
    // descendants.
    virtual bool hatSichtbaresFenster(qint64 pid) = 0;
    // The show mode for that window, once it is there: a program cannot be
    // told how to start, so EXEC's mode is applied to what it maps.
    virtual void zeigeFensterVon(qint64 pid, Anzeigeart art) = 0;

    // The first visible top-level window of the first process whose
    // program file path, upper-cased, holds programmName; nothing where
    // there is none or no window manager answers.
    virtual void zeige(const QString& programmName, Anzeigeart art) = 0;
    // Minimises the first visible top-level window of every other process.
    virtual void minimiereAndere() = 0;

    // Asks for the end of the session: code 67 reboots, every other code
    // logs out. vorbereiten runs first where the request is really made
    // (freeing libraries, dropping the run's own refusal). True when the
    // session manager took the request; false where it refused, none
    // answered, or this implementation does not end sessions.
    virtual bool beendeSitzung(int code, const std::function<void()>& vorbereiten) = 0;

    // The clock of the waits, in milliseconds, and a pause between two
    // looks at the windows.
    virtual qint64 millisekunden() = 0;
    virtual void schlafe(int millisekunden) = 0;
};

} // namespace installer
