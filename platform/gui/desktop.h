#pragma once
// The real desktop services: X bell, Qt message boxes with German buttons,
// our help viewer, the screen depth.

#include "platform/services.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// Moves a top-level window, about to show, to the middle of its screen; a
// window placed so keeps that place with a window manager too.
void centreOnScreen(QWidget* window);

class DesktopBeep final : public Beep {
public:
    void beep() override;
};

class DesktopMessageBox final : public MessageBox {
public:
    explicit DesktopMessageBox(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    MessageAnswer show(MessageKind kind, const QString& title, const QString& text, MessageButtons buttons) override;

private:
    QPointer<QWidget> m_parent;
};

class DesktopDisplay final : public Display {
public:
    int colourBits() const override;
};

} // namespace platform
