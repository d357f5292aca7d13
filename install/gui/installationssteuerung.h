#pragma once
// Drives one start of the installer on the desktop: the background window,
// about 100 ms later the header pass and the dialog, then on "Installieren"
// the command pass one line per turn of the event loop, the stop request,
// the refusal to end the session during a run, and the end. The run's
// logic stays in Lauf; this class only wires it to the windows.

#include "install/gui/hintergrundfenster.h"
#include "install/gui/installationsdialog.h"
#include "install/gui/qtoberflaeche.h"
#include "install/lauf/lauf.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QSessionManager;

namespace installer {

class Installationssteuerung : public QObject {
    Q_OBJECT
public:
    // umgebung.oberflaeche is set to this controller's own UI.
    explicit Installationssteuerung(Umgebung umgebung, QObject* parent = nullptr);
    ~Installationssteuerung() override;

    // Shows the background window; the header pass and the dialog follow
    // after verzoegerungMs.
    void starten(int verzoegerungMs = 100);

    // During a run: shows the box that the installation must end first and
    // returns true (the session's end is then refused). Otherwise false.
    bool sitzungsendeVerweigern();

    Hintergrundfenster& hintergrund() { return m_hintergrund; }
    QtOberflaeche& oberflaeche() { return m_oberflaeche; }
    Installationsdialog* dialog() const { return m_dialog; }
    Lauf& lauf() { return *m_lauf; }

signals:
    // The installer ends with this exit status: 0 after a successful run,
    // 1 otherwise.
    void beendet(int status);
    // The dialog is up (the header pass is done).
    void dialogBereit();

private:
    void kopfUndDialog();
    void installieren();
    void abbrechen();
    void beenden();
    void schritt();
    void passEnde();
    void sitzungsende(QSessionManager& verwalter);

    Hintergrundfenster m_hintergrund;
    QtOberflaeche m_oberflaeche;
    std::unique_ptr<Lauf> m_lauf;
    QString m_startverzeichnis;
    QPointer<Installationsdialog> m_dialog;
};

// The dialog path of the program file: the background window, the dialog
// and the run until the installer ends; returns the exit status. Needs a
// QApplication.
int fuehreDialogAus(Umgebung umgebung);

} // namespace installer
