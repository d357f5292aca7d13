#pragma once
// The run object of one start of the installer: it holds the environment
// (drive map, installer and Windows directories, UI), runs the header pass,
// checks the two directories and then carries out the command pass one line
// per call of schritt(), so that the dialog can drive it from its event loop
// and the batch driver from a plain loop. It owns no window and no thread.

#include "install/lauf/befehle.h"
#include "install/lauf/kopfdaten.h"
#include "install/lauf/oberflaeche.h"
#include "install/lauf/schreibspur.h"
#include "install/laufwerke/laufwerke.h"
#include "install/skript/skript.h"
#include "install/skript/zeilen.h"
#include "install/texte/texte.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace installer {

class Systemdienste; // desktop-facing services (install/system/, replaced in batch mode)
class Bibliotheken;  // libraries loaded by LOADDLL; destroying it frees them

// What the installer is started with. Directories are DOS paths.
struct Umgebung {
    Laufwerke laufwerke;
    QString installerVerzeichnis; // with trailing backslash, such as "A:\"
    QString windowsVerzeichnis;   // without trailing backslash, such as "C:\WINDOWS"
    QString startverzeichnis;     // the source field's start value, with trailing backslash
    Oberflaeche* oberflaeche = nullptr;
    Systemdienste* system = nullptr;

    // Free bytes of the file system holding a Linux path, and free main
    // memory in bytes; std::nullopt where they cannot be read. Defaults:
    // statvfs and /proc/meminfo MemAvailable.
    std::function<std::optional<quint64>(const QString& linuxPfad)> freierPlatz;
    std::function<std::optional<quint64>()> freierSpeicher;
    // Where line diagnostics go ("Install.inf:12: ..."); default stderr.
    std::function<void(const QString&)> diagnose;
    // Milliseconds of a monotonic clock, for the bound on the time a loop
    // may take; default the system's steady clock.
    std::function<qint64()> uhrMs;
};

enum class Ausgang { Erfolgreich, Erfolglos };

// The run state of one command pass, created afresh for each pass. Open to
// every command group.
struct Laufzustand {
    Skript skript;
    int aktuelleZeile = 1;    // 1-based; handlers may move it
    QString quellverzeichnis; // with trailing backslash
    QString zielverzeichnis;  // the destination directory, with trailing backslash
    QString aktuellesZiel;    // current target directory, with trailing backslash

    bool meldungen = true;   // message switch
    bool ignorieren = false; // ignore switch
    bool pruefsummeSchreiben = false;
    bool ueberschreiben = true;

    bool stopp = false;
    bool abbruchGewuenscht = false; // renewed start request seen
    Ausgang ausgang = Ausgang::Erfolgreich;
    bool letzteKopieFehlgeschlagen = false;
    bool skriptGeaendert = false;
    Schreibspur schreibspur; // the folders files went into, synced at the pass's end

    QString meldungstext;         // MESSAGE ... .END
    QString programmgruppe;       // Program Manager's active group (PROGMANDDE)
    QStringList bibliotheksliste; // "handle,NAME" per LOADDLL
    std::shared_ptr<Bibliotheken> bibliotheken;
    quint64 spruenge = 0; // jumps so far, for the endless-loop bound
    // For the bound on a loop's time: the lines carried out so far, and the
    // time spent on lines carried out again since the pass last reached a
    // new one (the time a box waits for the user not counted).
    std::vector<bool> ausgefuehrt;
    qint64 wiederholtMs = 0;
    qint64 boxMs = 0; // time spent in boxes during this pass

    // Run after the loop (after the write-back), in order; for freeing what
    // a command group holds for the pass.
    std::vector<std::function<void()>> amPassende;

    QHash<QString, int> marken; // label name -> first line, collected at pass start
};

class Lauf {
public:
    explicit Lauf(Umgebung umgebung);
    ~Lauf();
    Lauf(const Lauf&) = delete;
    Lauf& operator=(const Lauf&) = delete;

    // Header pass: reads the script, applies the directives up to #ENDINIT.
    // Boxes (#COLOR) and the picture directives go to the UI at once.
    const Kopfdaten& kopfpass();
    const Kopfdaten& kopfdaten() const { return m_kopf; }

    // Reads the script once more: does it have lines? (start step 2)
    bool skriptVorhanden() const;

    // Start request with the two directory fields (start step 3). Shows
    // the boxes of the checks; where a field must be set back, the new
    // value is written into it. Returns true when a command pass is now
    // running; false when nothing is installed (the outcome is then
    // unsuccessful, and ausgang() says so).
    bool starte(QString& quellfeld, QString& zielfeld);

    // Carries out one line (steps 3.1-3.6 of the pass). Returns false when
    // the pass has ended; the write-back and the end hooks have then run.
    bool schritt();
    bool laeuft() const { return m_laeuft; }
    // Runs schritt() until the pass ends.
    void durchlaufe();

    // A renewed start request from outside the message handling (the
    // dialog's Return or close request): stops before the next line.
    void abbruchAnfordern() { m_zustand.abbruchGewuenscht = true; }

    Ausgang ausgang() const { return m_zustand.ausgang; }

    // --- for command handlers -------------------------------------------
    Umgebung& umgebung() { return m_umgebung; }
    Laufzustand& zustand() { return m_zustand; }
    Oberflaeche& ui() { return *m_umgebung.oberflaeche; }
    int sprache() const { return m_kopf.sprache; }
    QString text(int nummer) const { return m_texte.text(nummer, m_kopf.sprache); }
    const Befehlstabelle& befehle() const { return m_befehle; }

    // The box of a kind with its caption in the run's language (the four
    // kinds; other-icon boxes pass their own caption).
    bool box(BoxArt art, const QString& text);
    bool box(BoxArt art, const QString& titel, const QString& text);
    void status(const QString& text) { ui().zeigeStatus(text); }
    void piep() { ui().piep(); }
    // Handles waiting messages; a renewed start request is recorded.
    void nachrichten();

    // "Install.inf:12: text" for the current line, to the diagnostics sink.
    void diagnose(const QString& text) const;

    // Failure rules of the switches: stop the run, unsuccessful.
    void stoppeErfolglos();

    QString ersetzePlatzhalter(const QString& text) const;
    // A DOS name made absolute: relative to the current target directory
    // ("\X" to its drive root), placed on its drive.
    QString absolut(const QString& dosName) const;
    Abbildung abbilden(const QString& dosName) const { return m_umgebung.laufwerke.linuxPfad(absolut(dosName)); }

    // Existence test: a name with a backslash exists if it can be opened;
    // one without is looked for in the Windows directory, then in its
    // SYSTEM directory. Returns the DOS path of the file found, on which
    // the following operation acts.
    std::optional<QString> existenztest(const QString& name) const;

    // Label search: the first line whose cleaned, upper-cased form is ':'
    // followed by the cleaned, upper-cased name. std::nullopt if none.
    std::optional<int> sucheMarke(const QString& name) const;
    // Continues after line `zeile` (the pass then carries out zeile + 1).
    void springeNach(int zeile);

    // Path check and creation of DIR and start step 3. Shows the notice
    // boxes of the checks; true when the last directory exists.
    bool pruefeUndLegeAn(const QString& dosPfad);

    // PARAMDLL's text: kept from one run to the next within one start.
    QString& parametertext() { return m_parametertext; }

private:
    void beendePass();
    QString absolutZu(const QString& name, const QString& basis) const;
    int betretbar(const QString& dosPfad) const; // DOS error number, 0 if it can be entered

    Umgebung m_umgebung;
    Kopfdaten m_kopf;
    Texttabelle m_texte;
    Befehlstabelle m_befehle;
    Laufzustand m_zustand;
    QString m_parametertext;
    bool m_laeuft = false;
};

} // namespace installer
