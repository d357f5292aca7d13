#include "exercises/gui/uebungsdialoge.h"

#include "exercises/gui/erinnerungsformen.h"
#include "exercises/gui/uebungform.h"

#include <QPointer>

namespace {

// Created, shown modally and destroyed. The pointer is guarded because a
// parent torn down while the loop runs (the session ending) takes the
// dialog with it; its destructor still puts EventAktiv back.
template <typename Form, typename Vorbereitung>
void zeigeModal(UebungsKontext& kontext, QWidget* parent, Vorbereitung vorbereiten)
{
    QPointer<Form> form = new Form(kontext, parent);
    vorbereiten(*form);
    form->exec();
    delete form.data();
}

} // namespace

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
