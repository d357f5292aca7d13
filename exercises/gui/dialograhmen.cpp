/*
 * Gives exercise dialogs their shared window setup and supplies a helper for plain-text labels
 * placed by fixed coordinates.
 */
#include "exercises/gui/dialograhmen.h"

#include "exercises/gui/uebungskontext.h"

#include <QLabel>

namespace uebung {

QLabel* schlichtesLabel(QWidget* parent, const char* objectName, const QString& text, QRect geometry,
                        Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

// The context is kept by reference and must outlive the dialog. clientSize excludes the window
// frame, so child coordinates can be worked out against it directly.
ZebDialog::ZebDialog(UebungsKontext& kontext, QWidget* parent, const QString& caption, QSize clientSize)
    : FormDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_kontext(kontext)
{
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setModal(true);
    setCentredOnScreen(true);
    setHelp(kontext.hilfe, kontext.hilfeDatei, kHilfeKontext);
}

} // namespace uebung
