#pragma once
// The dialog "Installation": title, subtitle, the source and destination
// fields, the status line, the info text and the two buttons, built from
// the header pass's result in template INSTALL or SMALLINSTALL, coloured
// and placed as the script says. It only shows and reports: starting,
// stopping and ending are the controller's business.

#include "install/lauf/kopfdaten.h"

#include <QDialog>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace installer {

class Installationsdialog : public QDialog {
    Q_OBJECT
public:
    // text gives the numbered text in the run's language.
    Installationsdialog(const Kopfdaten& kopf, const QString& quellverzeichnis, std::function<QString(int)> text,
                        QWidget* parent = nullptr);

    // Moves the dialog to #POSX/#POSY on a screen of that size; negative
    // values count from the right and bottom edges.
    void platzieren(QSize schirm);

    QString quelle() const;
    QString ziel() const;
    void setzeQuelle(const QString& text);
    void setzeZiel(const QString& text);
    void setzeStatus(const QString& text);
    QString status() const;

    // While a run lasts both buttons are off, and Return or the close
    // request asks the run to stop instead.
    void setzeLaeuft(bool laeuft);
    bool laeuft() const { return m_laeuft; }

    bool kleineVorlage() const { return m_klein; }

    // Widgets by role, for the controller and tests.
    QLabel* titelLabel() const { return m_titel; }
    QLabel* untertitelLabel() const { return m_untertitel; }
    QLabel* quelleLabel() const { return m_quelleLabel; }
    QLabel* zielLabel() const { return m_zielLabel; }
    QLineEdit* quellfeld() const { return m_quelle; }
    QLineEdit* zielfeld() const { return m_ziel; }
    QGroupBox* statusRahmen() const { return m_statusRahmen; }
    QLabel* statusLabel() const { return m_status; }
    QLabel* infoLabel() const { return m_info; }
    QPushButton* installierenKnopf() const { return m_installieren; }
    QPushButton* beendenKnopf() const { return m_beenden; }

signals:
    void installierenGewaehlt();
    void beendenGewaehlt();
    // Return or the window manager's close request during a run.
    void abbruchAngefordert();

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void reject() override;

private:
    void faerben(const Kopfdaten& kopf);
    void rahmenPruefen();
    QPoint sollPosition(QSize schirm) const; // the frame's top left corner

    bool m_klein = false;
    bool m_laeuft = false;
    int m_posX = 100;
    int m_posY = 100;
    QSize m_schirm; // of the last placing
    QTimer* m_rahmenKontrolle = nullptr;
    int m_rahmenKontrollenUebrig = 0;
    QLabel* m_titel = nullptr;
    QLabel* m_untertitel = nullptr;
    QLabel* m_quelleLabel = nullptr;
    QLineEdit* m_quelle = nullptr;
    QLabel* m_zielLabel = nullptr;
    QLineEdit* m_ziel = nullptr;
    QGroupBox* m_statusRahmen = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_info = nullptr;
    QPushButton* m_installieren = nullptr;
    QPushButton* m_beenden = nullptr;
};

// A Windows colour value as Qt's colour.
QColor alsQColor(Farbe farbe);

} // namespace installer
