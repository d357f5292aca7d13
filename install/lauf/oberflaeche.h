#pragma once
// The user interface a run talks to: boxes, the status line, the beep, the
// background picture and the waits. The dialog implements it with windows,
// the batch driver with prepared answers and a transcript; the interpreter
// never knows which one it has and never opens a window itself.

#include <QString>

namespace installer {

// The four box kinds of the script language, plus boxes with another icon
// (such as the Program Manager boxes), which the batch transcript calls
// "error".
enum class BoxArt { Information, Fehler, Hinweis, Frage, AnderesSymbol };

class Oberflaeche {
public:
    virtual ~Oberflaeche() = default;

    // Shows a task-modal box and waits for it. The caption is the one the
    // box shows (the run picks it by kind and language). Returns true for
    // OK or Yes, false for No.
    virtual bool zeigeBox(BoxArt art, const QString& titel, const QString& text) = 0;

    // Posts a text to the status line; it stays until the next one.
    virtual void zeigeStatus(const QString& text) = 0;

    virtual void piep() = 0;

    // Lets waiting window messages be handled (before every line and before
    // every 2048-byte block of a copy). Returns true when a renewed start
    // request came in since the last call: the run then stops before its
    // next line.
    virtual bool verarbeiteNachrichten() = 0;

    // Background picture. The file path is a Linux path already mapped
    // through the drive map; a picture that cannot be loaded leaves none.
    virtual void ladeBildDatei(const QString& linuxPfad) = 0;
    // A metafile among the installer's own resources, by its upper-cased name.
    virtual void ladeBildRessource(const QString& name) = 0;
    virtual void zeichneHintergrund() = 0;

    // EXITWINDOWS: from now on the run no longer refuses the end of the
    // session (start step 4), so that the session manager may end it.
    virtual void erlaubeSitzungsende() {}

    // Minimises every other program's main window and arranges the icons.
    virtual void minimiereAndereFenster() = 0;

    // Waits this many seconds, one second at a time, handling no window
    // messages. Implementations usually call warteEchteSekunden; tests
    // record the wait instead of sleeping.
    virtual void warteSekunden(int sekunden) = 0;

    // The native id of the background window (an X11 window), handed to
    // libraries in the CALLDLL data block; 0 where there is none.
    virtual quintptr fensterkennung() const { return 0; }
};

// The real wait: one second at a time against the monotonic clock, so that
// a changed wall clock neither shortens nor stretches it.
void warteEchteSekunden(int sekunden);

} // namespace installer
