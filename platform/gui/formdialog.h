#pragma once
// The one dialog base of the program: Arial 13 px, F1 opening a help
// context, the hint panel that shows the current hint while the dialog is
// active, and FormActivate/FormDeactivate as the handlers it calls. It lays
// out no controls and knows neither the settings nor the catalogue.

#include "platform/services.h"

#include <QDialog>
#include <QFont>
#include <QString>

class QLabel;

namespace platform {

// Arial at a pixel size; fontconfig maps it to its metric twin.
QFont arial(int pixelSize, bool bold = false);

class FormDialog : public QDialog {
    Q_OBJECT
public:
    explicit FormDialog(QWidget* parent, Qt::WindowFlags flags = Qt::Dialog);

    // F1 anywhere in the dialog (any control focused) opens file at context.
    void setHelp(HelpViewer& viewer, const QString& file, int context);
    // The help context F1 opens; nothing without setHelp.
    void showHelp();

protected:
    // While active, the dialog's panel shows the current hint; deactivated,
    // it removes any handler (the main window installs its own again).
    void setHintPanel(QLabel* panel) { m_hintPanel = panel; }
    // Shown centred on the screen instead of over the parent.
    void setCentredOnScreen(bool centred) { m_centred = centred; }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    virtual void FormActivate();
    virtual void FormDeactivate();

private:
    HelpViewer* m_helpViewer = nullptr;
    QString m_helpFile;
    int m_helpContext = 0;
    QLabel* m_hintPanel = nullptr;
    bool m_centred = false;
};

} // namespace platform
