#pragma once
// What the exercise and reminder dialogs share with the main program: the
// settings record, the EventAktiv flag, where the catalogue lies, help and
// message boxes, and the one random generator.

#include "exercises/katalog.h"
#include "monitor/einstellungen.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/services.h"

#include <QString>
#include <functional>

class QWidget;

namespace uebung {

struct UebungsKontext {
    monitor::TEinstellungsDaten& einstellungen;
    bool& eventAktiv;
    QString datenVerzeichnis; // <program folder>/data
    QString hilfeDatei;       // <program folder>/ZEB_LOHA.HLP
    platform::HelpViewer& hilfe;
    platform::MessageBox& meldungen;
    platform::Random& zufall;
    // PruefeFarbtiefe of the main program, run on each new exercise dialog;
    // left empty, the dialog checks nothing.
    std::function<void(QWidget*)> pruefeFarbtiefe = {};
    // The program's clock and when the input hook last reported a key (in
    // milliseconds since the epoch by that clock): a reminder that opens
    // while the user types waits for a quiet spell before it takes the
    // focus. Without both it takes the focus at once.
    const platform::Clock* uhr = nullptr;
    std::function<qint64()> letzteTaste = {};
    // Where a user's own catalogue may lie; the default keeps it beside the
    // program.
    KatalogOrt katalogOrt = {};
};

} // namespace uebung
