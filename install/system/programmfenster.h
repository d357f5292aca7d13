#pragma once
// The two window rules of SHOW and ICONIZE on top of the window list: a
// program's window found by its program file, and the minimising of every
// other program's first window. They change nothing where no window manager
// answers.

#include "install/system/fenster.h"

#include <QString>

namespace installer::system {

// Of the first process (in /proc's order) whose program file path,
// upper-cased, holds name: its first visible top-level window, or 0. A
// first match without a window gives 0; later processes are not tried.
uint32_t programmfenster(Fensterverwaltung& fenster, const QString& name);

// The show mode for the window of the program name, then on top.
void zeigeProgramm(Fensterverwaltung& fenster, const QString& name, Anzeigeart art);

// Minimises the first visible top-level window of every process but
// `ausser` (the installer) that may be minimised and is not yet. This is
// also what the header directive #ICONIZE does.
void minimiereAndere(Fensterverwaltung& fenster, qint64 ausser);

} // namespace installer::system
