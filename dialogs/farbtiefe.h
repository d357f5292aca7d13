#pragma once
// PruefeFarbtiefe: warns once per call when the display offers fewer than
// 256 colours. It remembers nothing between calls.

#include "platform/services.h"

#include <QString>

namespace dialoge {

QString farbtiefeWarnung();
void PruefeFarbtiefe(const platform::Display& anzeige, platform::MessageBox& meldungen);

} // namespace dialoge
