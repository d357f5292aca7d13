#include "install/gui/installationssteuerung.h"

#include "install/lauf/systemdienste.h"
#include "install/texte/kerntexte.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

namespace installer {

Installationssteuerung::Installationssteuerung(Umgebung umgebung, QObject* parent)
    : QObject(parent), m_oberflaeche(m_hintergrund, [this] { return m_lauf ? m_lauf->sprache() : 0; }),
      m_startverzeichnis(umgebung.startverzeichnis)
{
    umgebung.oberflaeche = &m_oberflaeche;
    m_lauf = std::make_unique<Lauf>(std::move(umgebung));
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &Installationssteuerung::sitzungsende,
                Qt::DirectConnection);
    }
}

Installationssteuerung::~Installationssteuerung()
{
    delete m_dialog.data();
}

void Installationssteuerung::starten(int verzoegerungMs)
{
    // A plain frameless window over the whole screen, not the window
    // manager's full-screen state: that would keep it above the windows of
    // the programs the script starts.
    m_hintergrund.show();
    QTimer::singleShot(verzoegerungMs, this, &Installationssteuerung::kopfUndDialog);
}

void Installationssteuerung::kopfUndDialog()
{
    const Kopfdaten& kopf = m_lauf->kopfpass();
    m_dialog = new Installationsdialog(
        kopf, m_startverzeichnis, [this](int nummer) { return m_lauf->text(nummer); }, &m_hintergrund);
    connect(m_dialog, &Installationsdialog::installierenGewaehlt, this, &Installationssteuerung::installieren);
    connect(m_dialog, &Installationsdialog::beendenGewaehlt, this, &Installationssteuerung::beenden);
    connect(m_dialog, &Installationsdialog::abbruchAngefordert, this, &Installationssteuerung::abbrechen);
    m_oberflaeche.setzeDialog(m_dialog);
    // Closing the background is closing the dialog.
    connect(&m_hintergrund, &Hintergrundfenster::schliessenAngefordert, m_dialog, &Installationsdialog::close);
    // Keys belong to the dialog, also after a click on the background.
    connect(&m_hintergrund, &Hintergrundfenster::aktiviert, m_dialog, [this] {
        if (m_dialog && m_dialog->isVisible() && !QApplication::activeModalWidget())
            m_dialog->activateWindow();
    });

    m_dialog->show();
    const QScreen* schirm = m_hintergrund.screen();
    m_dialog->platzieren(schirm ? schirm->geometry().size() : m_hintergrund.size());
    m_dialog->raise();
    m_dialog->activateWindow();
    emit dialogBereit();

    if (!m_lauf->skriptVorhanden()) {
        m_lauf->box(BoxArt::Fehler, m_lauf->text(kt::SkriptFehltOderLeer));
        emit beendet(1);
    }
}

void Installationssteuerung::installieren()
{
    if (!m_dialog || m_lauf->laeuft())
        return;
    QString quelle = m_dialog->quelle();
    QString ziel = m_dialog->ziel();
    const bool gestartet = m_lauf->starte(quelle, ziel);
    m_dialog->setzeQuelle(quelle);
    m_dialog->setzeZiel(ziel);
    if (!gestartet) {
        m_oberflaeche.zeigeStatus(m_lauf->text(kt::StatusNeueEingaben));
        return;
    }
    m_dialog->setzeLaeuft(true);
    QTimer::singleShot(0, this, &Installationssteuerung::schritt);
}

void Installationssteuerung::schritt()
{
    // One line per turn; the next turn is only queued once this line is
    // done, so a box's own event loop never starts another line.
    if (m_lauf->schritt())
        QTimer::singleShot(0, this, &Installationssteuerung::schritt);
    else
        passEnde();
}

void Installationssteuerung::passEnde()
{
    if (m_lauf->ausgang() == Ausgang::Erfolgreich) {
        emit beendet(0);
        return;
    }
    if (m_dialog)
        m_dialog->setzeLaeuft(false);
    m_oberflaeche.zeigeStatus(m_lauf->text(kt::StatusNeueEingaben));
}

void Installationssteuerung::abbrechen()
{
    if (!m_lauf->laeuft())
        return;
    m_oberflaeche.piep();
    m_lauf->abbruchAnfordern();
}

void Installationssteuerung::beenden()
{
    if (!m_lauf->laeuft())
        emit beendet(1);
}

bool Installationssteuerung::sitzungsendeVerweigern()
{
    if (!m_lauf->laeuft() || m_oberflaeche.sitzungsendeErlaubt())
        return false;
    m_lauf->box(BoxArt::Information, m_lauf->text(kt::SitzungsendeVerweigert));
    return true;
}

void Installationssteuerung::sitzungsende(QSessionManager& verwalter)
{
    if (!m_lauf->laeuft() || m_oberflaeche.sitzungsendeErlaubt())
        return;
    if (verwalter.allowsInteraction()) {
        sitzungsendeVerweigern();
        verwalter.release();
    }
    verwalter.cancel();
}

int fuehreDialogAus(Umgebung umgebung)
{
    Systemdienste* system = umgebung.system;
    Installationssteuerung steuerung(std::move(umgebung));
    // #ICONIZE minimises through the same window manager requests as ICONIZE.
    if (system)
        steuerung.oberflaeche().setzeMinimierer([system] { system->minimiereAndere(); });
    QObject::connect(&steuerung, &Installationssteuerung::beendet, qApp, &QCoreApplication::exit, Qt::QueuedConnection);
    // The background window is no reason to stay once the dialog has gone.
    QApplication::setQuitOnLastWindowClosed(false);
    steuerung.starten();
    return QApplication::exec();
}

} // namespace installer
