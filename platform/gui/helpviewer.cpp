#include "platform/gui/helpviewer.h"

#include "platform/gui/desktop.h"
#include "platform/gui/helpfile.h"
#include "platform/gui/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

QPointer<HelpWindow>& theWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

// Help is asked for from modal dialogs, which block every window that is
// not their child. So the viewer hangs below the active modal dialog while
// one is open and is lifted off again when that dialog goes away, so that
// it neither stays blocked nor dies with the dialog.
class ModalFollower final : public QObject {
public:
    explicit ModalFollower(HelpWindow* window) : QObject(window), m_window(window) {}

    void follow()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == m_window)
            modal = nullptr;
        attachTo(modal);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window->parentWidget() &&
            (event->type() == QEvent::Hide || event->type() == QEvent::DeferredDelete)) {
            // At once, before the dialog can be deleted with us inside.
            attachTo(nullptr);
            QTimer::singleShot(0, this, [this] {
                if (m_window->isVisible())
                    follow();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void attachTo(QWidget* parent)
    {
        QWidget* old = m_window->parentWidget();
        if (old == parent)
            return;
        if (old)
            old->removeEventFilter(this);
        const bool wasVisible = m_window->isVisible();
        const QRect geometry = m_window->geometry();
        m_window->setParent(parent, m_window->windowFlags() | Qt::Window);
        if (parent)
            parent->installEventFilter(this);
        if (wasVisible) {
            m_window->setGeometry(geometry);
            m_window->show();
        }
    }

    HelpWindow* m_window;
};

QString missingText(HelpFileStatus status, const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    if (status == HelpFileStatus::Missing)
        return QStringLiteral("Die Hilfedatei \"%1\" wurde nicht gefunden.\n\n"
                              "Bitte installieren Sie das Programm erneut, damit die Hilfe "
                              "wieder zur Verfügung steht.")
            .arg(name);
    return QStringLiteral("Die Hilfedatei \"%1\" kann nicht gelesen werden.").arg(name);
}

} // namespace

HelpWindow* DesktopHelpViewer::window()
{
    return theWindow().data();
}

void DesktopHelpViewer::showContext(const QString& helpFile, int context)
{
    // Read afresh each time, so an updated file is shown as it is now.
    const HelpFileLoad load = loadHelpFile(helpFile);
    if (load.status != HelpFileStatus::Ok) {
        const QString text = missingText(load.status, helpFile);
        if (m_messages) {
            m_messages->show(MessageKind::Error, QStringLiteral("Hilfe"), text, MessageButtons::Ok);
        } else {
            DesktopMessageBox box(QApplication::activeWindow());
            box.show(MessageKind::Error, QStringLiteral("Hilfe"), text, MessageButtons::Ok);
        }
        return;
    }

    QPointer<HelpWindow>& window = theWindow();
    static QPointer<ModalFollower> follower;
    if (!window) {
        window = new HelpWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        follower = new ModalFollower(window);
    }
    // A reopened window starts a fresh history; an open one keeps its way back.
    if (!window->isVisible() || window->filePath() != helpFile)
        window->setHelpDocument(load.document, helpFile);
    else
        window->updateHelpDocument(load.document);
    window->showContext(context);
    follower->follow();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
