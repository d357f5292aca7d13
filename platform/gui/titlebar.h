#pragma once
// The title-bar buttons a window manager offers, told the Motif way
// (_MOTIF_WM_HINTS) from the window's own Qt flags and size. Qt tells it
// only the functions of a dialog, not its decorations, so every window
// manager adds minimise, maximise and close; the decorations told here
// name exactly the buttons the flags name: the system menu for
// Qt::WindowSystemMenuHint, minimise and maximise for their button hints,
// and no maximise or sizing border for a window of fixed size.
//
// Openbox takes less from them: only whether there is a title at all and
// whether the window moves and resizes. It refuses maximise and resize to
// a window of fixed size, but keeps the icon, minimise and close boxes on
// every titled window, and draws the refused maximise box (inert) while a
// minimise box stands between it and the title in its titleLayout.

#include <QFlags>
#include <qnamespace.h>

#include <cstdint>

class QWidget;

namespace platform {

// _MOTIF_WM_HINTS as five 32-bit values: flags, functions, decorations,
// input mode, status.
struct MotifHints {
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
    std::uint32_t inputMode = 0;
    std::uint32_t status = 0;
};

MotifHints motifHintsFor(Qt::WindowFlags flags, bool fixedSize);

// Writes the hints onto the window's X window (on X11 only; elsewhere
// nothing). Called when the window is about to be shown, after Qt wrote its
// own, and before the window manager reads them at the mapping.
void applyTitleBarHints(QWidget* window);

} // namespace platform
