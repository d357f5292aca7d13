#pragma once
// Our help viewer: a window that shows one topic of a help file at a time,
// with links between topics. It reads the program's own help format.

#include "platform/services.h"

#include <QString>

class QWidget;

namespace platform {

class DesktopHelpViewer final : public HelpViewer {
public:
    void showContext(const QString& helpFile, int context) override;
};

} // namespace platform
