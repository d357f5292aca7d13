#pragma once
// TUebInfoForm: the general notes of one exercise group, shown once and
// destroyed. It has no logic of its own; the exercise dialog fills it.
// Whatever the user types into the notes is discarded.

#include "exercises/gui/dialograhmen.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace uebung {

class TUebInfoForm final : public uebung::ZebDialog {
    Q_OBJECT
public:
    TUebInfoForm(UebungsKontext& kontext, QWidget* parent);

    void setzeBild(const QPixmap& bild);          // UebInfoImage
    void setzeName(const QString& name);          // UebInfoName
    void setzeNotizen(const QStringList& zeilen); // UebInfoMemo

private:
    QLabel* m_bild;
    QLabel* m_name;
    QPlainTextEdit* m_memo;
};

} // namespace uebung
