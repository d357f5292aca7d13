/*
 * Wires the window events of a dialog to help and hints. Qt's activation events arrive in event(),
 * which calls FormActivate() or FormDeactivate() before QDialog handles them; these switch the
 * shared HintRouter to the dialog's panel and back off. setHelp() must have run before F1 does
 * anything.
 */
#include "platform/gui/formdialog.h"

#include "platform/gui/desktop.h"
#include "platform/gui/hintrouter.h"
#include "platform/gui/titlebar.h"

#include <QEvent>
#include <QLabel>
#include <QShortcut>

namespace platform {

QFont arial(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

FormDialog::FormDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setFont(arial(13));
}

void FormDialog::setHelp(HelpViewer& viewer, const QString& file, int context)
{
    // The shortcut is made by the first call alone; a second one would make F1 ambiguous. Later
    // calls just change what it opens.
    const bool first = m_helpViewer == nullptr;
    // Kept by address, so the viewer must outlive its use here.
    m_helpViewer = &viewer;
    m_helpFile = file;
    m_helpContext = context;
    if (!first)
        return;
    // A window shortcut, so that a focused edit field cannot swallow F1.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, &FormDialog::showHelp);
}

void FormDialog::showHelp()
{
    if (m_helpViewer)
        m_helpViewer->showContext(m_helpFile, m_helpContext);
}

bool FormDialog::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    else if (e->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QDialog::event(e);
}

void FormDialog::showEvent(QShowEvent* e)
{
    // The exercise dialogs stand alone: centred on the screen, not the parent.
    if (m_centred)
        centreOnScreen(this);
    applyTitleBarHints(this);
    QDialog::showEvent(e);
}

void FormDialog::FormActivate()
{
    if (m_hintPanel)
        HintRouter::instance().showHintsIn(m_hintPanel);
}

void FormDialog::FormDeactivate()
{
    // A dialog without a panel leaves the router's handler untouched.
    if (m_hintPanel)
        HintRouter::instance().setOnHint({});
}

} // namespace platform
