#include "platform/gui/hintrouter.h"

#include "platform/everysecond.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
constexpr const char* hintProperty = "zebHint";
}

HintRouter::HintRouter() = default;

void HintRouter::showHintsIn(QLabel* panel)
{
    QPointer<QLabel> guarded(panel);
    setOnHint([this, guarded] {
        if (guarded)
            guarded->setText(m_hint);
    });
}

HintRouter& HintRouter::instance()
{
    // Owned by the application object, so it never outlives it.
    static QPointer<HintRouter> router;
    if (!router) {
        router = new HintRouter();
        router->setParent(QCoreApplication::instance());
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(router);
    }
    return *router;
}

void HintRouter::setHint(QWidget* widget, const QString& hint)
{
    if (widget)
        widget->setProperty(hintProperty, hint);
}

QString HintRouter::hintOf(const QWidget* widget)
{
    // An empty hint counts as none, so the parent's hint shows through.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString hint = w->property(hintProperty).toString();
        if (!hint.isEmpty())
            return hint;
        if (w->isWindow())
            break;
    }
    return QString();
}

void HintRouter::setHintText(const QString& hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    // A copy, because a handler may install another handler while it runs.
    const std::function<void()> handler = m_onHint;
    if (handler)
        handler();
}

ZEB_EVERY_SECOND bool HintRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        return true; // hints appear only in the hint panels
    case QEvent::Enter:
    case QEvent::MouseMove:
        // Unhandled moves travel on to the parents; looking up the deepest
        // child under the pointer keeps the parents from overriding it.
        if (watched->isWidgetType()) {
            ++m_pointerEvents;
            auto* widget = static_cast<QWidget*>(watched);
            const auto* pointEvent = static_cast<QSinglePointEvent*>(event);
            QWidget* deepest = widget->childAt(pointEvent->position().toPoint());
            setHintText(hintOf(deepest ? deepest : widget));
        }
        break;
    case QEvent::Leave:
        // Leaving a child for its parent brings no Enter for the parent, so
        // the parent's hint applies, unless an Enter of the same move (sent
        // right after the Leave) names another control first.
        if (watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            const QString next = widget->isWindow() ? QString() : hintOf(widget->parentWidget());
            const quint64 seenBefore = m_pointerEvents;
            QMetaObject::invokeMethod(
                this,
                [this, next, seenBefore] {
                    if (m_pointerEvents == seenBefore)
                        setHintText(next);
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
