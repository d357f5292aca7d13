/*
 * Turns the run's requests into calls on the background window, the dialog and Qt. The background
 * and the language source are given at construction, while the dialog arrives later through
 * setzeDialog, so the methods that use it also work without one. Boxes, the bell and the wait go
 * through replaceable functions. With none set, the first two fall back to Qt.
 */
#include "install/gui/qtoberflaeche.h"

#include "install/gui/hintergrundfenster.h"
#include "install/gui/installationsdialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace installer {

// Keeps only a reference to the background, which must outlive this object. The wait starts as the
// real one.
QtOberflaeche::QtOberflaeche(Hintergrundfenster& hintergrund, std::function<int()> sprache)
    : m_hintergrund(hintergrund), m_sprache(std::move(sprache)), m_warten(warteEchteSekunden)
{
}

void QtOberflaeche::setzeDialog(Installationsdialog* dialog)
{
    m_dialog = dialog;
}

bool QtOberflaeche::modaleBox(QWidget* eltern, BoxArt art, const QString& titel, const QString& text, int sprache)
{
    QMessageBox box(eltern);
    box.setWindowTitle(titel);
    box.setTextFormat(Qt::PlainText);
    QString zeilen = text;
    // Script texts may carry Windows line ends; the box gets plain newlines.
    zeilen.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(zeilen);
    switch (art) {
    case BoxArt::Information:
    case BoxArt::Frage:
        box.setIcon(QMessageBox::Information);
        break;
    case BoxArt::Fehler:
    case BoxArt::Hinweis:
        box.setIcon(QMessageBox::Critical);
        break;
    case BoxArt::AnderesSymbol:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    // Only 1 means English; 0 and other numbers give the German buttons.
    const bool englisch = sprache == 1;
    QPushButton* ja = nullptr;
    QPushButton* nein = nullptr;
    if (art == BoxArt::Frage) {
        ja = box.addButton(englisch ? QStringLiteral("&Yes") : QStringLiteral("&Ja"), QMessageBox::YesRole);
        nein = box.addButton(englisch ? QStringLiteral("&No") : QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(ja);
        // Escape or closing the box thus counts as No.
        box.setEscapeButton(nein);
    } else {
        ja = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ja);
        box.setEscapeButton(ja);
    }
    // Wide enough for the caption to show in the window manager's title bar.
    if (auto* raster = qobject_cast<QGridLayout*>(box.layout())) {
        // An empty item in a new last row, spanning the columns, holds the box at 280 pixels or
        // more.
        raster->addItem(new QSpacerItem(280, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), raster->rowCount(), 0, 1,
                        raster->columnCount());
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // False only for a question answered No. A box with just OK leaves nein null and returns true.
    return box.clickedButton() != nein || nein == nullptr;
}

bool QtOberflaeche::zeigeBox(BoxArt art, const QString& titel, const QString& text)
{
    if (m_boxanzeige)
        return m_boxanzeige(art, titel, text);
    const int sprache = m_sprache ? m_sprache() : 0;
    // Before the header pass has made the dialog, or after it is gone, the background is the
    // parent.
    QWidget* eltern = m_dialog ? static_cast<QWidget*>(m_dialog.data()) : &m_hintergrund;
    return modaleBox(eltern, art, titel, text, sprache);
}

void QtOberflaeche::zeigeStatus(const QString& text)
{
    // Kept even without a dialog, so letzterStatus can return it.
    m_status = text;
    if (m_dialog)
        m_dialog->setzeStatus(text);
}

void QtOberflaeche::piep()
{
    if (m_piep)
        m_piep();
    else
        QApplication::beep();
}

bool QtOberflaeche::verarbeiteNachrichten()
{
    // Stop requests reach the run directly (Lauf::abbruchAnfordern); here
    // the dialog only gets its turn.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return false;
}

void QtOberflaeche::ladeBildDatei(const QString& linuxPfad)
{
    m_hintergrund.bildSetzen(WmfBild::ausDatei(linuxPfad));
}

void QtOberflaeche::ladeBildRessource(const QString& name)
{
    m_hintergrund.bildSetzen(WmfBild::ausRessource(name));
}

void QtOberflaeche::zeichneHintergrund()
{
    m_hintergrund.neuZeichnen();
}

void QtOberflaeche::minimiereAndereFenster()
{
    if (m_minimierer)
        m_minimierer();
}

void QtOberflaeche::warteSekunden(int sekunden)
{
    // Zero and negative times return at once.
    if (sekunden > 0 && m_warten)
        m_warten(sekunden);
}

} // namespace installer
