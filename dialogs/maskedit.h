#pragma once
// A line edit on an EditMask: typing overwrites the places and skips the
// literals, Backspace and Del blank a place, only allowed characters get in.
// A stored value that the mask cannot hold is shown as it is and kept.

#include "dialogs/editmask.h"

#include <QLineEdit>

namespace dialoge {

class MaskEdit final : public QLineEdit {
    Q_OBJECT
public:
    MaskEdit(const QString& maske, QWidget* parent = nullptr);

    // The delivered text: blank places as blanks, literals included.
    QString maskText() const;
    void setMaskText(const QString& wert);
    // True while showing a value the mask could not hold.
    bool zeigtUeberlauf() const { return m_ueberlauf; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void eingeben(const QString& zeichen);
    void leeren(int von, int bis);

    EditMask m_maske;
    bool m_ueberlauf = false;
};

} // namespace dialoge
