#include "exercises/gui/tippschutz.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace uebung {

Tippschutz::Tippschutz(QWidget* dialog, int dauerMs) : QObject(dialog), m_dialog(dialog), m_dauerMs(dauerMs)
{
    dialog->installEventFilter(this);
}

bool Tippschutz::aktiv() const
{
    return !m_angezeigt || m_seitAnzeige.elapsed() < m_dauerMs;
}

bool Tippschutz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::Show && !m_angezeigt) {
        m_angezeigt = true;
        m_seitAnzeige.start();
        // Keys go to the focus widget and shortcuts to their owners, so the
        // whole application is watched, for a moment.
        QCoreApplication::instance()->installEventFilter(this);
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        break;
    default:
        return false;
    }
    if (!m_angezeigt)
        return false;
    if (!aktiv()) {
        QCoreApplication::instance()->removeEventFilter(this);
        return false;
    }
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
         event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return false;
    auto* ziel = qobject_cast<QWidget*>(watched);
    if (!ziel || (ziel != m_dialog && !m_dialog->isAncestorOf(ziel)))
        return false;
    // ShortcutOverride accepted keeps the key from becoming a shortcut; the
    // key event itself is then dropped here as well.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return true;
}

} // namespace uebung
