#pragma once
// What the dispatcher needs from the reminder dialogs: each call shows one
// modal reminder and returns when it has closed. Implemented by the
// exercises layer; tests stand in for it.

#include <QString>

class ReminderPresenter {
public:
    virtual ~ReminderPresenter() = default;
    virtual void zeigePause() = 0;                           // TPauseForm
    virtual void zeigeUebungEvent() = 0;                     // TUebEventForm
    virtual void zeigeGrenze(const QString& grenzText) = 0;  // TEventForm, LGrenze := grenzText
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
