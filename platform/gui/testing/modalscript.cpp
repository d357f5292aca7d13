/*
 * A 10 ms timer drives the script, so it works wherever an event loop runs, the nested one of a
 * dialog's exec() included. A tick hands a newly met modal widget to the front step, closes it as
 * unexpected, or counts the wait. The widget handled last is kept in m_last so that later ticks
 * pass it by.
 */
#include "platform/gui/testing/modalscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

namespace platform::testing {

ModalScript::ModalScript(Unexpected unexpected) : m_mode(unexpected)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::check);
    m_timer.start();
}

ModalScript::~ModalScript() = default;

ModalScript& ModalScript::then(Action action)
{
    return then(QString(), std::move(action));
}

ModalScript& ModalScript::then(const QString& dialog, Action action)
{
    m_steps.push_back({dialog, std::move(action)});
    return *this;
}

void ModalScript::check()
{
    QWidget* top = QApplication::activeModalWidget();
    // m_last turns null when its widget is deleted, so a later dialog at the same address still
    // counts as fresh.
    const bool fresh = top && top->isVisible() && top != m_last;
    // A dialog that no step takes stays fresh tick after tick; comparing with the last name keeps
    // it from being listed again each time.
    if (fresh && (m_seen.isEmpty() || m_seen.last() != top->objectName()))
        m_seen << top->objectName();
    if (m_steps.empty()) {
        if (!fresh || m_mode == Unexpected::Leave)
            return;
        m_last = top;
        ++m_unexpected;
        if (auto* d = qobject_cast<QDialog*>(top))
            d->reject();
        else
            top->close();
        return;
    }
    if (fresh && (m_steps.front().dialog.isEmpty() || m_steps.front().dialog == top->objectName())) {
        // Moved out first, because pop_front() destroys the step that holds it.
        Action action = std::move(m_steps.front().action);
        m_steps.pop_front();
        m_last = top;
        m_rounds = 0;
        // Acting from a fresh call keeps a nested exec() out of this frame.
        QTimer::singleShot(0, top, [action, top] { action(top); });
        return;
    }
    if (++m_rounds > 1000) { // about ten seconds
        m_failure = QStringLiteral("nie erschienen: ") +
                    (m_steps.front().dialog.isEmpty() ? QStringLiteral("ein Dialog") : m_steps.front().dialog);
        m_steps.clear();
        // A dialog may refuse close(); hide() still takes it out of the modal widgets, so the loop
        // comes to an end.
        while (QWidget* w = QApplication::activeModalWidget())
            w->close(), w->hide();
    }
}

void klicke(QWidget* dialog, const char* objectName)
{
    // A wrong name would leave a modal dialog open and the test hanging.
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(objectName));
    if (!button)
        qFatal("no button %s", objectName);
    button->click();
}

} // namespace platform::testing
