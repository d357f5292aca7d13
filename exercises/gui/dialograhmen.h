#pragma once
// What every exercise and reminder dialog shares: a fixed client area with
// a dialog frame and no title-bar buttons, Arial, centred on the screen,
// F1 opening help context 235. It does not lay out any controls.

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>

class QLabel;
struct UebungsKontext;

namespace uebung {

inline constexpr int kHilfeKontext = 235;

// Arial at a pixel size; fontconfig maps it to its metric twin.
QFont arial(int pixelSize, bool bold = false);

// A label that shows its text verbatim (never rich text), centred when asked.
QLabel* schlichtesLabel(QWidget* parent, const char* objectName, const QString& text,
                        QRect geometry, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

class ZebDialog : public QDialog {
    Q_OBJECT
public:
    ZebDialog(UebungsKontext& kontext, QWidget* parent, const QString& caption, QSize clientSize);

    void zeigeHilfe();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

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
