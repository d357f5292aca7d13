#pragma once
// What the exercise and reminder dialogs share with the main program: the
// settings record, the EventAktiv flag, where the catalogue lies, help and
// message boxes, and the one random generator.

#include "exercises/katalog.h"
#include "monitor/einstellungen.h"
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
    // For this long after showing, a reminder that opens while the user was
    // just typing or clicking (kuerzlichEingabe) ignores the keys that would
    // press its buttons; 0 leaves the keys working at once.
    int tippschutzMs = 0;
    std::function<bool()> kuerzlichEingabe = {};
    // Where a user's own catalogue may lie; the default keeps it beside the
    // program.
    KatalogOrt katalogOrt = {};
};

} // namespace uebung
