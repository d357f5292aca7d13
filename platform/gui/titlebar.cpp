/*
 * Turns a window's Qt flags and size limits into Motif hints and writes them to the X server as a
 * window property. The translation depends on its two arguments alone, so it can be checked
 * without a display. The writing half takes those arguments from the widget and returns silently
 * when there is no xcb platform, top-level window, connection, window id or atom.
 */
#include "platform/gui/titlebar.h"

#include "platform/xcbhelpers.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace platform {

namespace {

// The Motif window manager's bits.
constexpr std::uint32_t hintFunctions = 1u << 0;
constexpr std::uint32_t hintDecorations = 1u << 1;

constexpr std::uint32_t funcResize = 1u << 1;
constexpr std::uint32_t funcMove = 1u << 2;
constexpr std::uint32_t funcMinimize = 1u << 3;
constexpr std::uint32_t funcMaximize = 1u << 4;
constexpr std::uint32_t funcClose = 1u << 5;

constexpr std::uint32_t decorBorder = 1u << 1;
constexpr std::uint32_t decorResizeHandle = 1u << 2;
constexpr std::uint32_t decorTitle = 1u << 3;
constexpr std::uint32_t decorMenu = 1u << 4;
constexpr std::uint32_t decorMinimize = 1u << 5;
constexpr std::uint32_t decorMaximize = 1u << 6;

} // namespace

// Title, system menu and close hints on a fixed-size window give functions 4 + 32 = 36 (move,
// close) and decorations 2 + 8 + 16 = 26 (border, title, menu).
MotifHints motifHintsFor(Qt::WindowFlags flags, bool fixedSize)
{
    MotifHints hints;
    hints.flags = hintFunctions | hintDecorations;
    hints.functions = funcMove;
    hints.decorations = decorBorder;
    if (flags & Qt::WindowTitleHint)
        hints.decorations |= decorTitle;
    if (!fixedSize) {
        hints.functions |= funcResize;
        hints.decorations |= decorResizeHandle;
    }
    // The system menu holds Close, as it always did.
    if (flags & Qt::WindowSystemMenuHint) {
        hints.decorations |= decorMenu;
        hints.functions |= funcClose;
    }
    // Close has no decoration bit of its own here; this hint or the system menu's is enough to
    // grant the function.
    if (flags & Qt::WindowCloseButtonHint)
        hints.functions |= funcClose;
    if (flags & Qt::WindowMinimizeButtonHint) {
        hints.decorations |= decorMinimize;
        hints.functions |= funcMinimize;
    }
    if ((flags & Qt::WindowMaximizeButtonHint) && !fixedSize) {
        hints.decorations |= decorMaximize;
        hints.functions |= funcMaximize;
    }
    return hints;
}

void applyTitleBarHints(QWidget* window)
{
    // Other platforms (offscreen also answers as X11) have no such hints.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->isWindow())
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // winId() creates the native window if there is none yet, so the property can be set before
    // the first show.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t atom = internAtom(c, "_MOTIF_WM_HINTS");
    if (!id || !atom)
        return;
    const bool fixedSize = window->minimumSize() == window->maximumSize();
    const MotifHints hints = motifHintsFor(window->windowFlags(), fixedSize);
    const std::uint32_t values[5] = {hints.flags, hints.functions, hints.decorations, hints.inputMode, hints.status};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, 5, values);
    // xcb only queues the request; without the flush it could still sit in the client's buffer
    // when the window is mapped.
    xcb_flush(c);
}

} // namespace platform
