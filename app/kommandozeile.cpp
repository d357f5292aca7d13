#include "app/kommandozeile.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace app {

Aufruf leseKommandozeile(const std::vector<std::string>& argumente)
{
    Aufruf aufruf;
    for (const std::string& a : argumente) {
        if (a == "--help" || a == "-h") {
            aufruf.aktion = Aufruf::Aktion::Hilfe;
            return aufruf; // the usage answers whatever else stands there
        }
        if (a == "--version") {
            aufruf.aktion = Aufruf::Aktion::Version;
            continue;
        }
        aufruf.aktion = Aufruf::Aktion::Fehler;
        aufruf.fehler = a.starts_with('-') ? "ZEB_LOHA: unbekannte Option „" + a + "“"
                                           : "ZEB_LOHA: unerwartetes Argument „" + a + "“";
        aufruf.fehler += "\n„ZEB_LOHA --help“ zeigt, wie das Programm aufgerufen wird.\n";
        return aufruf;
    }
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
           "\n"
           "Dateien:\n"
           "  ZEB_LOHA.INI  die Einstellungen: neben dem Programm, wo Sie dort schreiben\n"
           "                dürfen, sonst in ~/.config/zeb-lockerhand/\n"
           "  UEBUNG.INI    der Übungskatalog neben dem Programm; eigene Übungen einer\n"
           "                systemweiten Installation in ~/.config/zeb-lockerhand/UEBUNG.INI\n"
           "  ZEB_LOHA.HLP  die Hilfe (im Programm: F1 oder die Hilfe-Knöpfe)\n"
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
    return "Z.E.B. - Lockerhand (ZEB_LOHA) " ZEB_VERSION "\n";
}

int beantworteOhneAnzeige(const Aufruf& aufruf)
{
    switch (aufruf.aktion) {
    case Aufruf::Aktion::Starten:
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
    std::vector<std::pair<QtMsgType, QString>> zurueckgehalten;
};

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
    const QByteArray name = display.isEmpty() ? wayland : display;
    return "ZEB_LOHA: Die Anzeige „" + name.toStdString() +
           "“ ist nicht erreichbar; das Programm braucht einen grafischen Desktop.\n";
}

void halteZurueck(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    Rueckhalt& r = rueckhalt();
    std::unique_lock lock(r.sperre);
    if (typ == QtFatalMsg) {
        std::fputs(anzeigeFehlerText().c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (r.aktiv) {
        r.zurueckgehalten.emplace_back(typ, text);
        return;
    }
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
        gehalten.swap(r.zurueckgehalten);
        vorher = r.vorher;
    }
    qInstallMessageHandler(vorher);
    for (const auto& [typ, text] : gehalten)
        qt_message_output(typ, QMessageLogContext(), text);
}

} // namespace app
