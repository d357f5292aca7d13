#pragma once
// Registerleiste: the row of tabs under the exercise dialog, one per group,
// hanging from its top edge, with two arrows to page through when they do
// not fit. All names are handed in at once and only the tabs in view are
// measured, so ten thousand groups cost no more than a few; it holds no
// pages of its own.

#include <QStringList>
#include <QWidget>

class QToolButton;

namespace uebung {

class Registerleiste final : public QWidget {
    Q_OBJECT
public:
    explicit Registerleiste(QWidget* parent = nullptr);

    // Replaces every tab; the first becomes current (-1 without tabs).
    void setzeRegister(const QStringList& beschriftungen);
    int count() const { return static_cast<int>(m_texte.size()); }
    int currentIndex() const { return m_aktuell; }
    void setCurrentIndex(int index);
    QString tabText(int index) const { return m_texte.value(index); }
    // The first tab in view (the arrows move it).
    int ersterSichtbarer() const { return m_erster; }
    // The tab under the point, -1 if none.
    int tabAt(const QPoint& punkt) const;
    QRect tabRect(int index) const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int breite(int index) const;
    int platz() const; // the width the tabs may use
    bool passtAlles() const;
    void sichtbarMachen(int index);
    void blaettern(int schritt);
    void pfeileAnpassen();

    QStringList m_texte;
    int m_aktuell = -1;
    int m_erster = 0;
    QToolButton* m_links = nullptr;
    QToolButton* m_rechts = nullptr;
};

} // namespace uebung
