#pragma once
// The program's command line, read before anything needs a display: what
// shows no window (the usage, the version) is answered without one, and a
// word it does not know is named instead of being passed on silently.
// Qt's own options are not taken: the program is configured by its files.

#include <QDate>

#include <string>
#include <vector>

namespace app {

struct Aufruf {
    enum class Aktion {
        Starten,         // the program as ever
        Hilfe,           // the usage on stdout, status 0
        Version,         // name and version on stdout, status 0
        Fehler,          // a usage error: fehler on stderr, status 2
        Statistik,       // the history window, in the running copy or a new one
        StatistikExport, // the history as CSV into exportDatei, without a display
    };
    Aktion aktion = Aktion::Starten;
    std::string fehler;
    std::string exportDatei;
    QDate von, bis; // invalid: the whole history, up to today
    bool minuten = false;
};

Aufruf leseKommandozeile(const std::vector<std::string>& argumente);

// The texts of --help and --version, each ending in a newline.
std::string hilfeText();
std::string versionText();

// Writes what the call shows (usage, version or error) and returns the
// status to end with; nothing and -1 for what starts the program or needs
// more than this file (Starten, Statistik, StatistikExport).
int beantworteOhneAnzeige(const Aufruf& aufruf);

// Installed before the application object is made: where Qt cannot open
// any display, the user reads one German line on stderr and the program
// ends with status 1, instead of Qt's abort and its English text.
void anzeigeFehlerAbfangen();
// Once the application object stands: Qt's messages take their usual way.
void anzeigeFehlerFreigeben();

} // namespace app
