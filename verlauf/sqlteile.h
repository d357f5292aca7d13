#pragma once
// Pieces of SQL the file and its queries share, so that both count the
// same way (internal to the history layer).

#include <QtGlobal>

namespace verlauf {

// Offsets lie within ±14 hours: a UTC range this many minutes wider than a
// local day holds every minute of it.
inline constexpr qint64 kVersatzRand = 14 * 60;

} // namespace verlauf

// The reminders of a minute are bits (ErinnerungsBit); a day counts them.
#define ZEB_VERLAUF_BITS(x) "((" x " & 1) + ((" x " >> 1) & 1) + ((" x " >> 2) & 1))"
