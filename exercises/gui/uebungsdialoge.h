#pragma once
// Entry points of the exercises layer for the rest of the program: the
// reminder dialogs behind the dispatcher, and the exercise dialog opened
// from the main window outside the schedule.

#include "exercises/gui/uebungskontext.h"
#include "monitor/reminders.h"

class QWidget;

class ReminderDialoge final : public ReminderPresenter {
public:
    ReminderDialoge(UebungsKontext& kontext, QWidget* parent) : m_kontext(kontext), m_parent(parent) {}
    void zeigePause() override;
    void zeigeUebungEvent() override;
    void zeigeGrenze(const QString& grenzText) override;

private:
    UebungsKontext& m_kontext;
    QWidget* m_parent;
};

// SBUebungenClick: opens TUebungForm on the first exercise of the first
// group with the speed bar at speed; returns the bar's position on close.
int zeigeUebungenAusserPlan(UebungsKontext& kontext, QWidget* parent, int speed);
