#pragma once
// Tippschutz: a reminder opens when the user paused for two ticks, but often
// the user types on right then. For its first moments after showing, the
// keys meant for another program must not press the reminder's buttons
// (Return, Space, mnemonics), which would open the exercise dialog; mouse
// clicks count at once, and Esc still closes the reminder (it opens
// nothing). It swallows key events inside its dialog only; the input hook
// sees the keys anyway.

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace uebung {

class Tippschutz final : public QObject {
    Q_OBJECT
public:
    // Guards `dialog` (and becomes its child) for `dauerMs` from its showing.
    Tippschutz(QWidget* dialog, int dauerMs);

    // Whether keys are still held back.
    bool aktiv() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_dialog;
    int m_dauerMs;
    QElapsedTimer m_seitAnzeige;
    bool m_angezeigt = false;
};

} // namespace uebung
