#pragma once
// Other programs' top-level windows through the window manager (EWMH and
// ICCCM over an xcb connection of its own): which are visible and whose
// process they belong to, minimise, show and raise without activating.
// It never closes a window; without a display or a window manager that
// answers, it finds nothing and does nothing.

#include "install/lauf/systemdienste.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <cstdint>

struct xcb_connection_t;

namespace installer::system {

class Fensterverwaltung {
public:
    // display: as $DISPLAY; empty for $DISPLAY itself.
    explicit Fensterverwaltung(const QByteArray& display = {});
    ~Fensterverwaltung();
    Fensterverwaltung(const Fensterverwaltung&) = delete;
    Fensterverwaltung& operator=(const Fensterverwaltung&) = delete;

    bool verbunden() const { return m_verbindung != nullptr; }
    // A window manager has announced itself (_NET_SUPPORTING_WM_CHECK).
    bool fensterManagerAntwortet();

    // The visible top-level windows in the window manager's list order
    // (minimised ones included: they are visible in the sense of the
    // script, only iconic). Without a window manager, the mapped children of
    // the root.
    QList<uint32_t> sichtbareFenster();
    // _NET_WM_PID, or -1 where it is missing or the window comes from
    // another machine (WM_CLIENT_MACHINE), whose process ids mean nothing here.
    qint64 prozessVon(uint32_t fenster);
    bool hatSichtbaresFenster(const QSet<qint64>& prozesse);
    // The first visible window of the process, or 0.
    uint32_t ersterSichtbarerVon(qint64 pid);

    bool istMinimiert(uint32_t fenster);
    bool kannMinimiertWerden(uint32_t fenster);
    // The show mode, then the window on top of the others, without moving
    // or sizing it and without asking for the focus.
    void zeige(uint32_t fenster, Anzeigeart art);
    void minimiere(uint32_t fenster);
    void hebeAn(uint32_t fenster);

private:
    uint32_t atom(const char* name);
    QList<uint32_t> eigenschaft32(uint32_t fenster, uint32_t name, uint32_t typ);
    QByteArray eigenschaftText(uint32_t fenster, uint32_t name);
    void sendeAnWurzel(uint32_t fenster, uint32_t nachricht, const uint32_t (&daten)[5]);
    void setzeZustand(uint32_t fenster, bool hinzu, uint32_t erster, uint32_t zweiter);
    bool unterstuetzt(uint32_t atomName);
    void spuele();

    xcb_connection_t* m_verbindung = nullptr;
    uint32_t m_wurzel = 0;
    QHash<QByteArray, uint32_t> m_atome;
};

} // namespace installer::system
