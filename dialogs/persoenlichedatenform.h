#pragma once
// TPersoenlicheDatenForm: name, ten-finger typing (the keystroke weight),
// and the seated and PC shares and working hours, which lie beyond the
// visible width but stay reachable by keyboard. Edits the record only.

#include "dialogs/dialogbasis.h"
#include "monitor/einstellungen.h"

#include <optional>

class QLineEdit;
class QRadioButton;
class QPushButton;
class QSpinBox;

namespace dialoge {

class MaskEdit;

class TPersoenlicheDatenForm final : public platform::FormDialog {
    Q_OBJECT
public:
    TPersoenlicheDatenForm(monitor::TEinstellungsDaten& einstellungen, const DialogHilfe& hilfe,
                           QWidget* parent = nullptr);

    void anzeigen();
    // Stores field after field; a share outside 16 bits stops there with the
    // range message, leaving that field and the later ones as they were.
    std::optional<QString> uebernehmen();

    QLineEdit* EName = nullptr;
    QSpinBox* SEAnteil = nullptr;
    QSpinBox* SEComputer = nullptr;
    QRadioButton* RB10FingerJa = nullptr;
    QRadioButton* RB10FingerNein = nullptr;
    MaskEdit* MEBeginn = nullptr;
    MaskEdit* MEEnde = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Abbruch
    QPushButton* BitBtn3 = nullptr; // Hilfe

private:
    void BitBtn3Click();

    monitor::TEinstellungsDaten& m_einstellungen;
    DialogHilfe m_hilfe;
};

inline constexpr int kNameMaxLaenge = 100;

} // namespace dialoge
