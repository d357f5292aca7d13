#pragma once
// TEinstellungenForm: the six load limits, the two intervals (shown in
// minutes, stored in seconds) and three switches. It edits the settings
// record only; the file is written when the program closes.

#include "dialogs/dialogbasis.h"
#include "monitor/einstellungen.h"

#include <optional>

class QCheckBox;
class QPushButton;

namespace dialoge {

class MaskEdit;

class TEinstellungenForm final : public platform::FormDialog {
    Q_OBJECT
public:
    TEinstellungenForm(monitor::TEinstellungsDaten& einstellungen, const DialogHilfe& hilfe, QWidget* parent = nullptr);

    void EinstellungenAnzeigen();
    // Takes the fields back in their fixed order, storing each at once. On a
    // field that is no number it stops and returns the message; the fields
    // before it are stored, it and the later ones keep their old values.
    std::optional<QString> EinstellungenUebernehmen();

    MaskEdit* MEMousePause = nullptr;
    MaskEdit* MEMouseDay = nullptr;
    MaskEdit* MEMouseHour = nullptr;
    MaskEdit* MEKeyPause = nullptr;
    MaskEdit* MEKeyDay = nullptr;
    MaskEdit* MEKeyHour = nullptr;
    MaskEdit* MEPausen = nullptr;
    MaskEdit* MEUebungen = nullptr;
    QCheckBox* CBBeepOnEvent = nullptr;
    QCheckBox* CBStandBy = nullptr;
    QCheckBox* CBAktivStart = nullptr;
    QPushButton* BStandarwerte = nullptr;
    QPushButton* BBOK = nullptr;
    QPushButton* BBHelp = nullptr;
    QPushButton* BBCancel = nullptr;

private:
    void BStandarwerteClick();
    void BBHelpClick();

    monitor::TEinstellungsDaten& m_einstellungen;
    DialogHilfe m_hilfe;
};

} // namespace dialoge
