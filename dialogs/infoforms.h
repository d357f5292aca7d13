#pragma once
// The two welcome pages, TInfoForm1 (why) and TInfoForm2 (what, with the
// CBShowInfo check box), and the sequence that shows them. They only show
// text and pictures: no hint panel, no close box, Esc does not close them.

#include "dialogs/dialogbasis.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace dialoge {

// What both pages share: a fixed size, a title bar without close box, and
// Esc that does not close them.
class Willkommensseite : public platform::FormDialog {
    Q_OBJECT
protected:
    Willkommensseite(int breite, int hoehe, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
};

class TInfoForm1 final : public Willkommensseite {
    Q_OBJECT
public:
    TInfoForm1(const DialogHilfe& hilfe, QWidget* parent = nullptr);
    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    bool event(QEvent* event) override;
};

class TInfoForm2 final : public Willkommensseite {
    Q_OBJECT
public:
    TInfoForm2(const DialogHilfe& hilfe, QWidget* parent = nullptr);
    QCheckBox* CBShowInfo = nullptr;
    QPushButton* BHilfe = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    DialogHilfe m_hilfe;
};

// TInfoForm1, then TInfoForm2 with CBShowInfo preset; returns CBShowInfo.
bool ShowInfoDialoge(bool showInfo, const DialogHilfe& hilfe, QWidget* parent);

QString infoForm2Titel();

} // namespace dialoge
