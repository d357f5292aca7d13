#pragma once
// The state the whole program shares: the one settings record and the
// EventAktiv flag. The composition root owns it and hands references to the
// monitor and the dialogs; it holds no logic of its own.

#include "monitor/einstellungen.h"

namespace monitor {

struct Programmzustand {
    // The one settings record; dialogs read and write it directly and their
    // changes take effect at once.
    TEinstellungsDaten Einstellungen;
    // True while a reminder or the exercise dialog is open.
    bool EventAktiv = false;
};

// EventAktiv save/set/restore for the lifetime of a dialog.
class EventAktivSperre {
public:
    explicit EventAktivSperre(bool& eventAktiv) : m_flag(eventAktiv), m_alt(eventAktiv) { m_flag = true; }
    ~EventAktivSperre() { m_flag = m_alt; }
    EventAktivSperre(const EventAktivSperre&) = delete;
    EventAktivSperre& operator=(const EventAktivSperre&) = delete;

private:
    bool& m_flag;
    bool m_alt;
};

} // namespace monitor
