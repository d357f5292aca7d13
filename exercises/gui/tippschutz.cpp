#include "exercises/gui/tippschutz.h"

#include "platform/gui/titlebar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace uebung {

namespace {

// How far apart the checks are while the reminder waits: the hook reports
// keys in batches a quarter of a second apart anyway, and a clock set
// forward or back is noticed at the next check.
constexpr qint64 kMinWartenMs = 50;
constexpr qint64 kMaxWartenMs = 250;

} // namespace

Tippschutz::Tippschutz(QWidget* dialog, const platform::Clock& uhr, std::function<qint64()> letzteTaste)
    : QObject(dialog), m_dialog(dialog), m_uhr(uhr), m_letzteTaste(std::move(letzteTaste))
{
    m_warten.setSingleShot(true);
    connect(&m_warten, &QTimer::timeout, this, &Tippschutz::pruefen);
    dialog->installEventFilter(this);
}

void Tippschutz::beimZeigen()
{
    m_angezeigt = true;
    const qint64 jetzt = m_uhr.now().toMSecsSinceEpoch();
    const qint64 taste = m_letzteTaste();
    // A key time ahead of the clock is from before the clock was set back.
    if (taste > jetzt || taste <= jetzt - kTippenMs)
        return; // nobody is typing: shown with the focus, as any dialog
    m_aktiv = true;
    m_ruheAb = jetzt;
    // Before the window is mapped, so the window manager never hands it the
    // focus; the flag goes again when the reminder takes the focus.
    ohneFokus(true);
    // Keys go to the focus widget and shortcuts to their owners, so the
    // whole application is watched while the reminder waits.
    QCoreApplication::instance()->installEventFilter(this);
    pruefen();
}

void Tippschutz::pruefen()
{
    if (!m_aktiv)
        return;
    const qint64 jetzt = m_uhr.now().toMSecsSinceEpoch();
    m_ruheAb = std::min(m_ruheAb, jetzt); // the clock was set back
    const qint64 taste = m_letzteTaste();
    if (taste <= jetzt)
        m_ruheAb = std::max(m_ruheAb, taste);
    const qint64 rest = m_ruheAb + kRuheMs - jetzt;
    if (rest <= 0) {
        fokusNehmen();
        return;
    }
    m_warten.start(static_cast<int>(std::clamp(rest, kMinWartenMs, kMaxWartenMs)));
}

void Tippschutz::fokusNehmen()
{
    if (!m_aktiv)
        return;
    m_aktiv = false;
    m_warten.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    ohneFokus(false);
    m_dialog->raise();
    m_dialog->activateWindow();
}

void Tippschutz::ohneFokus(bool ohne)
{
    // The widget's own flags are only brought in line: changing them through
    // setWindowFlags would hide and re-create the window.
    m_dialog->overrideWindowFlags(ohne ? m_dialog->windowFlags() | Qt::WindowDoesNotAcceptFocus
                                       : m_dialog->windowFlags() & ~Qt::WindowDoesNotAcceptFocus);
    if (QWindow* fenster = m_dialog->windowHandle()) {
        fenster->setFlag(Qt::WindowDoesNotAcceptFocus, ohne);
        // Qt writes its own title-bar hints with the flags again.
        platform::applyTitleBarHints(m_dialog);
    }
}

bool Tippschutz::imDialog(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && (widget == m_dialog || m_dialog->isAncestorOf(widget));
}

bool Tippschutz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::Show && !m_angezeigt) {
        beimZeigen();
        return false;
    }
    if (!m_aktiv || !imDialog(watched))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click is the user turning to the reminder; the click itself
        // goes on, so a button pressed this way answers at once.
        fokusNehmen();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return false;
        // ShortcutOverride accepted keeps the key from becoming a shortcut;
        // the key event itself is then dropped here as well.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace uebung
