#pragma once
// Application.Hint and Application.OnHint: the control under the pointer
// (or its nearest parent with a hint) sets the current hint; whichever
// window is active installs a handler that copies it into its hint panel.
// Hints are set with setHint(); popup tooltips are never shown.

#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace platform {

class HintRouter final : public QObject {
    Q_OBJECT
public:
    static HintRouter& instance(); // installs itself as the application's event filter

    static void setHint(QWidget* widget, const QString& hint);
    static QString hintOf(const QWidget* widget); // nearest parent with a hint

    QString hint() const { return m_hint; } // Application.Hint
    void setHintText(const QString& hint);  // as the pointer moves; calls the handler
    // Application.OnHint; an empty function means no handler.
    void setOnHint(std::function<void()> handler) { m_onHint = std::move(handler); }
    bool hasOnHint() const { return static_cast<bool>(m_onHint); }
    // The handler every window installs: copies the hint into panel for as
    // long as the panel lives.
    void showHintsIn(QLabel* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HintRouter();
    QString m_hint;
    std::function<void()> m_onHint;
    quint64 m_pointerEvents = 0; // Enter and move events seen so far
};

} // namespace platform
