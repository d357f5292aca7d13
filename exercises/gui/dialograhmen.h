#pragma once
// What every exercise and reminder dialog adds to the program's dialog base:
// a fixed client area with a dialog frame and no title-bar buttons, centred
// on the screen, F1 opening help context 235 of the program's help file. It
// does not lay out any controls.

#include "platform/gui/formdialog.h"

#include <QPointer>
#include <QString>

class QLabel;

namespace uebung {

struct UebungsKontext;

inline constexpr int kHilfeKontext = 235;

using platform::arial;

// A label that shows its text verbatim (never rich text), centred when asked.
QLabel* schlichtesLabel(QWidget* parent, const char* objectName, const QString& text, QRect geometry,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

class ZebDialog : public platform::FormDialog {
    Q_OBJECT
public:
    ZebDialog(UebungsKontext& kontext, QWidget* parent, const QString& caption, QSize clientSize);

protected:
    UebungsKontext& m_kontext;
};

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

} // namespace uebung
