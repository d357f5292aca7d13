#pragma once
// The jump shared by GOTO, ANSWER and the label choice of CALLDLL: the label
// search, the move of the current line and the bound on jumps in one run.
// It does not search for labels itself; the run does (Lauf::sucheMarke).

#include <QString>
#include <QtGlobal>

#include <cstdint>

namespace installer {

class Lauf;

// After this many jumps in one run the run stops with the endless-loop box.
// The script language has no bound of its own; this one is far above what
// any real script does and still ends a runaway loop within seconds.
inline constexpr std::uint64_t kSprunggrenze = 1'000'000;
// A run also stops with that box at a jump once it has spent more than this
// on lines it had carried out before, since it last reached a new line: a
// loop with a slow line (a copy, a DELAY) would pass the jump bound only
// after hours. The time boxes wait for the user does not count.
inline constexpr qint64 kSchleifenzeitMs = 60'000;

// Continues after the first line naming the label (cleaned, upper-cased).
// Returns false, changing nothing, where no line names it.
bool springeZuMarke(Lauf& lauf, const QString& name);

} // namespace installer
