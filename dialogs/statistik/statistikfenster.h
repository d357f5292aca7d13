#pragma once
// The window "Statistik": the history of the load as pictures (a day's
// hours, the 53-week calendar, the last 30 days' pauses) with the totals
// written out, the export and the deletion. It lives in a library of its
// own that the program loads when the window is first asked for, so that
// the chart library costs nothing while it stays closed; this header is
// all the program sees of it.

#include "monitor/einstellungen.h"
#include "platform/clock.h"
#include "verlauf/aufzeichnung.h"

#include <QString>

#include <functional>

class QWidget;

namespace statistik {

struct StatistikKontext {
    verlauf::Aufzeichnung& aufzeichnung; // read through, written now, deleted
    const monitor::TEinstellungsDaten& einstellungen;
    const platform::Clock& uhr;
    // Asks a yes/no question with German buttons; true for "Ja".
    std::function<bool(const QString& titel, const QString& text)> frage;
    // Tells something that went wrong (German).
    std::function<void(const QString& titel, const QString& text)> meldung;
    std::function<void()> hilfe; // F1 and "Hilfe"
};

// The window for kontext, not yet shown; kontext must outlive it.
using FensterErzeugen = QWidget* (*)(StatistikKontext& kontext, QWidget* parent);
inline constexpr const char* kFensterErzeugen = "zebStatistikFenster";
inline constexpr const char* kBibliothek = "libzeb_statistik.so";

// Help context of the window.
inline constexpr int kHilfeKontext = 245;

} // namespace statistik
