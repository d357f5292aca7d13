/*
 * Runs the reminder and exercise dialogs modally and passes on their outcome once they have
 * closed. The reminder methods hand the form a pointer to a local flag that starts as false, so a
 * form that reports nothing counts as no exercise taken, and emit the flag afterwards.
 */
#include "exercises/gui/uebungsdialoge.h"

#include "exercises/gui/erinnerungsformen.h"
#include "exercises/gui/uebungform.h"

#include <QPointer>

namespace uebung {

using namespace monitor;

void Erinnerungsdialoge::zeigePause()
{
    bool genommen = false;
    zeigeModal<TPauseForm>(m_kontext, m_parent, [&](TPauseForm& form) { form.uebungMelden(&genommen); });
    emit geschlossen(genommen);
}

void Erinnerungsdialoge::zeigeUebungEvent()
{
    bool genommen = false;
    zeigeModal<TUebEventForm>(m_kontext, m_parent, [&](TUebEventForm& form) { form.uebungMelden(&genommen); });
    emit geschlossen(genommen);
}

void Erinnerungsdialoge::zeigeGrenze(const QString& grenzText)
{
    bool genommen = false;
    zeigeModal<TEventForm>(m_kontext, m_parent, [&](TEventForm& form) {
        form.setzeGrenzText(grenzText);
        form.uebungMelden(&genommen);
    });
    emit geschlossen(genommen);
}

void Erinnerungsdialoge::zeige(EventArt art, const QString& grenzText)
{
    switch (art) {
    case ekPause:
        zeigePause();
        break;
    case ekUebung:
        zeigeUebungEvent();
        break;
    case ekGrenze:
        zeigeGrenze(grenzText);
        break;
    case ekAusstehend: // never announced; closing keeps the monitor from waiting
        emit geschlossen(false);
        break;
    }
}

int zeigeUebungenAusserPlan(UebungsKontext& kontext, QWidget* parent, int speed)
{
    // exec() runs its own event loop, in which the parent may be destroyed and take the dialog
    // with it. The QPointer then turns null and the requested speed is returned, clamped to 1..5,
    // so 9 gives 5.
    QPointer<TUebungForm> form = new TUebungForm(kontext, parent);
    form->setzeSpeed(speed);
    form->exec();
    if (!form)
        return qBound(1, speed, 5);
    const int position = form->speed();
    delete form.data();
    return position;
}

} // namespace uebung
