#include "platform/gui/desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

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

} // namespace

MessageAnswer DesktopMessageBox::show(MessageKind kind, const QString& title, const QString& text,
                                      MessageButtons buttons)
{
    QMessageBox box(m_parent.data());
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
