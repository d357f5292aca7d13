#pragma once
// The installer's frameless full-screen background window: the background
// picture stretched over the whole client area, on a plain background
// where there is none. It knows nothing of scripts or runs.

#include "install/gui/wmfbild.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace installer {

class Hintergrundfenster : public QWidget {
    Q_OBJECT
public:
    explicit Hintergrundfenster(QWidget* parent = nullptr);

    // Replaces the picture (nullopt: none) and repaints at once.
    void bildSetzen(std::optional<WmfBild> bild);
    bool hatBild() const { return m_bild.has_value(); }
    // Repaints now, background first.
    void neuZeichnen();

signals:
    // The window became the active one (a click on it, a closed box); the
    // controller hands the keys on to the dialog.
    void aktiviert();
    // The window manager asked the window to close; it stays, the
    // controller decides (as for the dialog's close box).
    void schliessenAngefordert();

protected:
    bool event(QEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    const QImage& gespielt();

    std::optional<WmfBild> m_bild;
    QImage m_gespielt; // the picture played at the window's size, kept until it changes
};

} // namespace installer
