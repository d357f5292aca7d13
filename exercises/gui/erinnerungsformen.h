#pragma once
// The three modal reminders the dispatcher shows: pause interval, exercise
// interval, load limit. Each holds EventAktiv for its lifetime, greets the
// user by name and can open the exercise dialog on a fitting group. They
// keep no data and never touch the main timer.

#include "exercises/gui/dialograhmen.h"
#include "monitor/programmzustand.h"

class QLabel;
class QPushButton;

namespace uebung {

enum class ModalErgebnis { Ok = 1, Abbruch = 2 };

class ErinnerungsForm : public ZebDialog {
    Q_OBJECT
public:
    ErinnerungsForm(UebungsKontext& kontext, QWidget* parent, const QString& caption, QSize clientSize);

    // Set to true once the user opens the exercise dialog from here; the
    // flag belongs to the caller and outlives the dialog.
    void uebungMelden(bool* genommen) { m_genommen = genommen; }

public slots:
    void reject() override; // Esc and "zurück": modal result 2

protected:
    void FormCreate(QLabel* lName);
    QPushButton* zurueckKnopf(QRect geometry);
    // Opens the exercise dialog on the relaxation or a movement group; false
    // when this reminder went away meanwhile.
    bool oeffneEntspannung();
    bool oeffneBewegung();

private:
    monitor::EventAktivSperre m_sperre; // FEventAktivAlt
    bool* m_genommen = nullptr;
};

class TPauseForm final : public uebung::ErinnerungsForm {
    Q_OBJECT
public:
    TPauseForm(UebungsKontext& kontext, QWidget* parent);
    void BEntspannungClick();
};

class TUebEventForm final : public uebung::ErinnerungsForm {
    Q_OBJECT
public:
    TUebEventForm(UebungsKontext& kontext, QWidget* parent);
    void BBewegungClick();
};

class TEventForm final : public uebung::ErinnerungsForm {
    Q_OBJECT
public:
    TEventForm(UebungsKontext& kontext, QWidget* parent);
    void setzeGrenzText(const QString& grenzText); // LGrenze
    void BEntspannungClick();
    void BBewegungClick();

private:
    QLabel* m_lGrenze;
};

} // namespace uebung
