#pragma once
// What a start does when the single-instance rule cannot be kept: it says
// why, on stderr and in a message box, and ends. A start that handed over
// to a running copy says nothing.

#include <QString>

namespace dialoge {

// The exit code of the start: 0 when refusal is empty (another copy runs),
// else 1 after the message was shown.
int einzigeInstanzVerweigert(const QString& refusal);

} // namespace dialoge
