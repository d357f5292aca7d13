#pragma once
// Processes as the system commands see them: starting one with posix_spawn
// and an argv of our own (never a shell), whether it still runs, its
// descendants and its program file, all from /proc. It ends no process.

#include "install/lauf/systemdienste.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace installer::system {

// Starts argv[0] (an absolute path, not looked up on $PATH) in arbeitsordner
// with the installer's environment, default signal handling and an empty
// signal mask. A program that cannot be executed is reported by the result.
Programmstart starteProgramm(const QStringList& argv, const QString& arbeitsordner);

// Reaps a child of ours that has ended; for other processes looks at /proc.
bool prozessLaeuft(qint64 pid);

// The programs a run started and nobody has reaped yet. Those that have
// ended are collected at every look, so that none stays a zombie for as
// long as the installer runs. Ends nothing.
class Kinder {
public:
    void neu(qint64 pid) { m_pids.insert(pid); }
    void raeumeAuf();

private:
    QSet<qint64> m_pids;
};

// The process and every process below it, as /proc shows them now.
QSet<qint64> prozessBaum(qint64 pid);

// Every process id of /proc, in ascending order (the system's order).
QList<qint64> alleProzesse();

// The target of /proc/PID/exe; empty where it cannot be read.
QString programmDatei(qint64 pid);

} // namespace installer::system
