#pragma once
// Our help viewer: a window that shows one topic of a help file at a time,
// with links between topics. It reads the program's own help format.
// One window serves the whole program; a missing file is reported in a
// German message box instead of a window.

#include "platform/services.h"

#include <QString>

class QWidget;

namespace platform {

class HelpWindow;

class DesktopHelpViewer final : public HelpViewer {
public:
    // messages reports a missing or unreadable file; nullptr: a desktop box.
    explicit DesktopHelpViewer(MessageBox* messages = nullptr) : m_messages(messages) {}
    void showContext(const QString& helpFile, int context) override;

    // The open viewer window, or nullptr.
    static HelpWindow* window();

private:
    MessageBox* m_messages;
};

} // namespace platform
