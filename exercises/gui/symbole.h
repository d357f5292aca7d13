#pragma once
// The small pictures the reminder and exercise dialogs carry as decoration
// and on their buttons, painted here so that no image file is needed.

#include <QPixmap>

namespace uebung {

enum class Symbol { Uhr, Bewegung, Entspannung, Warnung, Zurueck, Ende, Info, Zufall };

QPixmap symbol(Symbol art, int groesse);

} // namespace uebung
