/*
 * Turns the argument words into one Aufruf, prints the answers that need no window, and holds Qt's
 * messages back while the application object is made. The caller parses first, hands the result to
 * beantworteOhneAnzeige and goes on when that returns -1. The two functions at the end bracket the
 * construction of QApplication; they and the message handler share one Rueckhalt, guarded by its
 * mutex.
 */
#include "app/kommandozeile.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace app {

namespace {

// Builds a fresh Aufruf, so whatever was parsed before the error is dropped.
Aufruf verwendungsfehler(const std::string& text)
{
    Aufruf aufruf;
    aufruf.aktion = Aufruf::Aktion::Fehler;
    aufruf.fehler = "ZEB_LOHA: " + text + "\n„ZEB_LOHA --help“ zeigt, wie das Programm aufgerufen wird.\n";
    return aufruf;
}

} // namespace

// Reads left to right, and the first word that settles the matter returns: "--foo --help" is an
// error, "--help --foo" shows the usage. A repeated option overwrites its earlier value.
Aufruf leseKommandozeile(const std::vector<std::string>& argumente)
{
    Aufruf aufruf;
    bool zeitraum = false; // --von, --bis or --minuten given
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (a == "--help" || a == "-h") {
            aufruf.aktion = Aufruf::Aktion::Hilfe;
            return aufruf; // the usage answers whatever else stands there
        }
        // Reading goes on, so an unknown word after it is still reported and a later --help still
        // wins.
        if (a == "--version") {
            aufruf.aktion = Aufruf::Aktion::Version;
            continue;
        }
        if (a == "--statistik") {
            // Replaces the default alone: a version or export request given earlier stays,
            // whatever the order of the words.
            if (aufruf.aktion == Aufruf::Aktion::Starten)
                aufruf.aktion = Aufruf::Aktion::Statistik;
            continue;
        }
        if (a == "--minuten") {
            aufruf.minuten = true;
            zeitraum = true;
            continue;
        }
        // An option with its value, as two words or as --name=value.
        std::string name = a;
        std::string wert;
        bool mitWert = false;
        // Splits at the first '=', so "--statistik-export=a=b.csv" yields the file name "a=b.csv".
        if (const std::size_t gleich = a.find('='); a.starts_with("--") && gleich != std::string::npos) {
            name = a.substr(0, gleich);
            wert = a.substr(gleich + 1);
            mitWert = true;
        }
        if (name == "--statistik-export" || name == "--von" || name == "--bis") {
            if (!mitWert) {
                if (i + 1 >= argumente.size())
                    return verwendungsfehler("„" + name + "“ braucht einen Wert");
                // Advancing i here keeps the loop from reading the value as an option of its own;
                // "-" gets through as a file name this way.
                wert = argumente[++i];
            }
            if (name == "--statistik-export") {
                // Empty comes from "--statistik-export=" or from an empty next word.
                if (wert.empty())
                    return verwendungsfehler("„--statistik-export“ braucht einen Dateinamen");
                aufruf.exportDatei = wert;
                if (aufruf.aktion != Aufruf::Aktion::Version)
                    aufruf.aktion = Aufruf::Aktion::StatistikExport;
                continue;
            }
            // Qt's ISO parser tolerates text after the date, hence the length check:
            // "2024-03-05T10:00" has 16 bytes and is refused.
            const QDate datum = QDate::fromString(QString::fromStdString(wert), Qt::ISODate);
            if (!datum.isValid() || wert.size() != 10)
                return verwendungsfehler("„" + wert + "“ ist kein Datum für „" + name + "“ (erwartet JJJJ-MM-TT)");
            (name == "--von" ? aufruf.von : aufruf.bis) = datum;
            zeitraum = true;
            continue;
        }
        // Quotes the whole word a, not name, so the user sees a mistyped option with its value.
        return verwendungsfehler(a.starts_with('-') ? "unbekannte Option „" + a + "“"
                                                    : "unerwartetes Argument „" + a + "“");
    }
    // Checked after the loop because --von may stand before --statistik-export.
    if (zeitraum && aufruf.aktion != Aufruf::Aktion::StatistikExport)
        return verwendungsfehler("„--von“, „--bis“ und „--minuten“ gelten nur mit „--statistik-export“");
    // An invalid date leaves that end open, so both must be set to compare; equal dates pass and
    // mean a single day.
    if (aufruf.von.isValid() && aufruf.bis.isValid() && aufruf.bis < aufruf.von)
        return verwendungsfehler("„--von“ liegt nach „--bis“");
    return aufruf;
}

std::string hilfeText()
{
    return "Aufruf: ZEB_LOHA [OPTION]\n"
           "Z.E.B. - Lockerhand zählt jeden Tastenanschlag und Mausklick auf dem Bildschirm\n"
           "und schlägt zur rechten Zeit eine Pause und eine Übung vor.\n"
           "\n"
           "Optionen:\n"
           "  --help       diese Hilfe zeigen und beenden\n"
           "  --version    Name und Version zeigen und beenden\n"
           "  --statistik  das Fenster „Statistik“ zeigen (im laufenden Programm, sonst\n"
           "               startet es damit)\n"
           "  --statistik-export DATEI [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT] [--minuten]\n"
           "               den Verlauf als CSV in DATEI schreiben („-“: die Standardausgabe),\n"
           "               eine Zeile je Tag oder mit --minuten je Minute; braucht keine\n"
           "               Anzeige. Die Tagesdatei beginnt mit datum,tasten,klicks\n"
           "\n"
           "Dateien:\n"
           "  ZEB_LOHA.INI  die Einstellungen: neben dem Programm, wo Sie dort schreiben\n"
           "                dürfen, sonst in ~/.config/zeb-lockerhand/\n"
           "  UEBUNG.INI    der Übungskatalog neben dem Programm; eigene Übungen einer\n"
           "                systemweiten Installation in ~/.config/zeb-lockerhand/UEBUNG.INI\n"
           "  ZEB_LOHA.HLP  die Hilfe (im Programm: F1 oder die Hilfe-Knöpfe)\n"
           "  ~/.local/state/zeb-lockerhand/verlauf.sqlite  der Verlauf: nur Zahlen und\n"
           "                Zeiten, je Minute und Tag (mit $XDG_STATE_HOME dort)\n"
           "\n"
           "Umgebung:\n"
           "  ZEB_INPUT=evdev|x11  die Eingabequelle festlegen; ohne sie wählt das Programm\n"
           "                nach der Sitzung: X11, unter Wayland und auf der Konsole evdev\n"
           "\n"
           "Signale:\n"
           "  SIGUSR1      schreibt eine Zeile „aktivitaet …“ mit den gezählten Tasten und\n"
           "               Klicks (Minute, Stunde, Tag) nach stderr\n"
           "  SIGTERM, SIGHUP  beenden das Programm; die Einstellungen werden gespeichert\n";
}

std::string versionText()
{
    // ZEB_VERSION must be a string literal, since it is joined to its neighbours at compile time.
    return "Z.E.B. - Lockerhand (ZEB_LOHA) " ZEB_VERSION "\n";
}

int beantworteOhneAnzeige(const Aufruf& aufruf)
{
    switch (aufruf.aktion) {
    case Aufruf::Aktion::Starten:
    case Aufruf::Aktion::Statistik:
    case Aufruf::Aktion::StatistikExport:
        // Negative because the caller takes any status from 0 up as the end of the program.
        return -1;
    case Aufruf::Aktion::Hilfe:
        std::fputs(hilfeText().c_str(), stdout);
        return 0;
    case Aufruf::Aktion::Version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case Aufruf::Aktion::Fehler:
        std::fputs(aufruf.fehler.c_str(), stderr);
        return 2;
    }
    return 2;
}

namespace {

// What Qt says while it looks for a display is held back: on success it is
// passed on as it came, on failure only our line is printed.
struct Rueckhalt {
    std::mutex sperre;
    bool aktiv = false;
    QtMessageHandler vorher = nullptr;
    // Type and text alone are kept: the context's pointers need not outlive the handler's call.
    std::vector<std::pair<QtMsgType, QString>> zurueckgehalten;
};

// Qt's handler is a plain function pointer and carries no state, so the state is reached through
// this static, built on first use.
Rueckhalt& rueckhalt()
{
    static Rueckhalt r;
    return r;
}

std::string anzeigeFehlerText()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty())
        return "ZEB_LOHA: Keine Anzeige gefunden (DISPLAY ist nicht gesetzt); das Programm braucht einen "
               "grafischen Desktop.\n";
    // DISPLAY goes first: with ":0" and "wayland-0" both set, the message names ":0".
    const QByteArray name = display.isEmpty() ? wayland : display;
    return "ZEB_LOHA: Die Anzeige „" + name.toStdString() +
           "“ ist nicht erreichbar; das Programm braucht einen grafischen Desktop.\n";
}

void halteZurueck(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    Rueckhalt& r = rueckhalt();
    std::unique_lock lock(r.sperre);
    // Tested before aktiv, so the held messages are dropped. Qt aborts once a fatal message's
    // handler returns, so the process ends here; _Exit runs no destructors and need not flush
    // streams, hence the fflush.
    if (typ == QtFatalMsg) {
        std::fputs(anzeigeFehlerText().c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (r.aktiv) {
        r.zurueckgehalten.emplace_back(typ, text);
        return;
    }
    // The earlier handler may log something itself and re-enter this function; with the lock still
    // held that would deadlock.
    lock.unlock();
    if (r.vorher)
        r.vorher(typ, kontext, text);
}

} // namespace

void anzeigeFehlerAbfangen()
{
    Rueckhalt& r = rueckhalt();
    std::lock_guard lock(r.sperre);
    r.aktiv = true;
    // Installed under the lock, so a message from another thread waits until vorher is set.
    r.vorher = qInstallMessageHandler(halteZurueck);
}

void anzeigeFehlerFreigeben()
{
    Rueckhalt& r = rueckhalt();
    std::vector<std::pair<QtMsgType, QString>> gehalten;
    QtMessageHandler vorher = nullptr;
    {
        std::lock_guard lock(r.sperre);
        r.aktiv = false;
        // Taken out under the lock but replayed after it, because output may run other code that
        // logs.
        gehalten.swap(r.zurueckgehalten);
        vorher = r.vorher;
    }
    // From aktiv = false up to here, a message still reaching halteZurueck is passed straight to
    // vorher.
    qInstallMessageHandler(vorher);
    // Replayed in order of arrival through the restored handler, with an empty context since none
    // was stored.
    for (const auto& [typ, text] : gehalten)
        qt_message_output(typ, QMessageLogContext(), text);
}

} // namespace app
