#pragma once
// The one painter of the small pictures drawn in code: the decoration and
// button marks of the reminders and the exercise dialog, the group, option
// and button pictures of the user dialogs, the welcome bullets. No dialog
// depends on a file for them; an option's picture names its subject, never
// its state.

#include <QPixmap>

namespace uebung {

enum class Symbol {
    // reminders and the exercise dialog
    Uhr,
    Bewegung,
    Entspannung,
    Warnung,
    Zurueck,
    Ende,
    Info,
    Zufall,
    // the user dialogs (drawn in another hand, so kept apart from the above)
    Maus,
    Tastatur,
    Intervalle,
    Glocke,
    Abwesenheit,
    Programmstart,
    Ok,
    Hilfe,
    Abbruch,
    Punkt
};

QPixmap symbol(Symbol art, int groesse);

} // namespace uebung
