#pragma once
// The one driver of modal dialogs in widget tests: its steps act, one by
// one, on the modal dialog on top as it appears, so no test blocks in
// exec(). A step may name the dialog (object name) it waits for. A step
// that does not come within about ten seconds is recorded and every modal
// dialog is closed, so a test can never hang. It never sleeps: it polls
// from the event loop.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace platform::testing {

class ModalScript final : public QObject {
public:
    using Action = std::function<void(QWidget*)>;
    // What happens to a modal dialog once the steps have run out.
    enum class Unexpected { Close, Leave };

    explicit ModalScript(Unexpected unexpected = Unexpected::Close);
    ~ModalScript() override;

    // The next modal dialog that appears is handed to action, which must close
    // it or open the next one.
    ModalScript& then(Action action);
    // Likewise, but only the dialog of that object name; others are passed by.
    ModalScript& then(const QString& dialog, Action action);

    bool done() const { return m_steps.empty(); }
    int pending() const { return static_cast<int>(m_steps.size()); }
    // Dialogs closed because no step was left for them (Unexpected::Close).
    int unexpected() const { return m_unexpected; }
    // Empty, or what never came.
    QString failure() const { return m_failure; }
    QStringList seen() const { return m_seen; } // object names of the dialogs met

private:
    void check();
    struct Step {
        QString dialog; // empty: any
        Action action;
    };
    std::deque<Step> m_steps;
    Unexpected m_mode;
    QTimer m_timer;
    QPointer<QWidget> m_last; // acted on already: never twice
    QString m_failure;
    QStringList m_seen;
    int m_unexpected = 0;
    int m_rounds = 0;
};

// Presses a child button of the dialog by object name.
void klicke(QWidget* dialog, const char* objectName);

} // namespace platform::testing
