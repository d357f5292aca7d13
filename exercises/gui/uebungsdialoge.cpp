#include "exercises/gui/uebungsdialoge.h"

#include "exercises/gui/erinnerungsformen.h"
#include "exercises/gui/uebungform.h"

#include <QPointer>

using uebung::zeigeModal;

void ReminderDialoge::zeigePause()
{
    zeigeModal<TPauseForm>(m_kontext, m_parent, [](TPauseForm&) {});
}

void ReminderDialoge::zeigeUebungEvent()
{
    zeigeModal<TUebEventForm>(m_kontext, m_parent, [](TUebEventForm&) {});
}

void ReminderDialoge::zeigeGrenze(const QString& grenzText)
{
    zeigeModal<TEventForm>(m_kontext, m_parent, [&](TEventForm& form) { form.setzeGrenzText(grenzText); });
}

int zeigeUebungenAusserPlan(UebungsKontext& kontext, QWidget* parent, int speed)
{
    QPointer<TUebungForm> form = new TUebungForm(kontext, parent);
    form->setzeSpeed(speed);
    form->exec();
    if (!form)
        return qBound(1, speed, 5);
    const int position = form->speed();
    delete form.data();
    return position;
}
