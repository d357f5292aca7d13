#pragma once
// Entry points of the exercises layer for the rest of the program: the
// reminder dialogs the dispatcher's announcements are connected to, and the
// exercise dialog opened from the main window outside the schedule. They
// never touch the monitor: whoever connects them tells it when one closed.

#include "exercises/gui/uebungskontext.h"
#include "monitor/monitor.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace uebung {

class Erinnerungsdialoge final : public QObject {
    Q_OBJECT
public:
    // parent becomes the dialogs' parent window, not this object's owner.
    Erinnerungsdialoge(UebungsKontext& kontext, QWidget* parent) : m_kontext(kontext), m_parent(parent) {}

    // Each shows its reminder modally, returns when it has closed and then
    // emits geschlossen(), saying whether the user took an exercise from it.
    void zeigePause();                          // TPauseForm
    void zeigeUebungEvent();                    // TUebEventForm
    void zeigeGrenze(const QString& grenzText); // TEventForm, LGrenze := grenzText
    // The one the dispatcher announced (Monitor::erinnerungFaellig).
    void zeige(monitor::EventArt art, const QString& grenzText);

signals:
    void geschlossen(bool uebungGenommen);

private:
    UebungsKontext& m_kontext;
    QPointer<QWidget> m_parent;
};

// SBUebungenClick: opens TUebungForm on the first exercise of the first
// group with the speed bar at speed; returns the bar's position on close.
int zeigeUebungenAusserPlan(UebungsKontext& kontext, QWidget* parent, int speed);

} // namespace uebung
