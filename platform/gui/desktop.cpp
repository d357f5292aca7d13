#include "platform/gui/desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace platform {

void DesktopBeep::beep()
{
    QApplication::beep();
}

namespace {

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Callers pass lines separated by CR LF, LF CR (the quit question) or a lone
// CR; each pair is one line break, and a plain-text label would otherwise run
// lines together or show blank lines between them.
QString withLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Qt places a box without an owner in the middle of the screen but does not
// tell the window manager, which then puts it where it likes (openbox: the
// top-left corner); placed once its size is known, it stays there.
class OwnBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (!parentWidget())
            centreOnScreen(this);
    }
};

} // namespace

void centreOnScreen(QWidget* window)
{
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

MessageAnswer DesktopMessageBox::show(MessageKind kind, const QString& title, const QString& text,
                                      MessageButtons buttons)
{
    // A box stands over its owner window only while that is on screen; one
    // before the main window shows (a bad setting at start, also while the
    // window manager has yet to place the window) stands in the middle of
    // the screen, not over the corner where the window is not.
    QWidget* owner =
        m_parent && m_parent->isVisible() && m_parent->windowHandle() && m_parent->windowHandle()->isExposed()
            ? m_parent.data()
            : nullptr;
    OwnBox box(owner);
    box.setIcon(iconFor(kind));
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineFeeds(text));

    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    MessageAnswer firstAnswer = MessageAnswer::Ok;
    MessageAnswer secondAnswer = MessageAnswer::Ok;
    switch (buttons) {
    case MessageButtons::Ok:
        first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case MessageButtons::YesNo:
        first = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        second = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        firstAnswer = MessageAnswer::Yes;
        secondAnswer = MessageAnswer::No;
        break;
    case MessageButtons::OkCancel:
        first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        second = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        secondAnswer = MessageAnswer::Cancel;
        break;
    }
    box.setDefaultButton(first);
    // Esc and the window's close box give the cautious answer.
    box.setEscapeButton(second ? second : first);

    box.exec();
    if (second && box.clickedButton() == second)
        return secondAnswer;
    if (box.clickedButton() == first)
        return firstAnswer;
    return second ? secondAnswer : firstAnswer;
}

int DesktopDisplay::colourBits() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen there is nothing to warn about.
    return screen ? screen->depth() : 24;
}

} // namespace platform
