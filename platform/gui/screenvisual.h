#pragma once
// Qt draws a window into an image of the window's own pixel format and
// hands that to the X server. Colour-mapped 8-bit screens (PseudoColor and
// the like) have no such format: every window stays black, and a group box
// drawn on them crashes. Such a server offers more visuals than its default
// one, though, and a window may use any of them: a true-colour visual, or,
// on an 8-bit server, its grey-scale one, which Qt draws as 256 greys once
// the window's colour map holds them. Asked before the application starts,
// this picks the visual (Qt takes it from its -visual option); where the
// server has none that Qt draws on, it says so.

#include <QObject>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace platform {

// One visual of the screen, as the server describes it.
struct ScreenVisual {
    std::uint32_t id = 0;
    int depth = 0;
    int bitsPerPixel = 0; // of the server's pixmap format for that depth
    int visualClass = 0;  // XCB_VISUAL_CLASS_*
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

enum class VisualChoiceKind {
    Default, // the screen's own visual (or no X screen to ask)
    Other,   // a true-colour visual that is not the default one
    Grey,    // the 8-bit grey-scale visual; its colour map needs the greys
    None,    // no visual Qt can draw on
};

struct VisualChoice {
    VisualChoiceKind kind = VisualChoiceKind::Default;
    std::uint32_t visualId = 0;
    int rootDepth = 0;
    int rootClass = 0;
};

bool qtDrawsOn(const ScreenVisual& visual);
VisualChoice chooseVisual(const std::vector<ScreenVisual>& visuals, std::uint32_t rootVisual);
// The choice for the X display Qt is about to open ($DISPLAY); Default where
// Qt will not use X11 or the display does not open (which Qt then reports).
VisualChoice chooseVisualForDisplay();

// The one German line for a screen Qt cannot draw on.
std::string noVisualText(const VisualChoice& choice);
// The arguments for QApplication: the program's own, with -visual added
// where another visual than the default one was chosen. They live as long
// as this object, which must outlive the application.
class QtArguments {
public:
    QtArguments(int argc, char** argv, const VisualChoice& choice);
    int& argc() { return m_argc; }
    char** argv() { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_pointers;
    int m_argc = 0;
};

// Fills the colour map of each window drawn through the grey visual with
// its 256 greys, before the window first shows. Does nothing for other
// choices.
class GreyColourMaps final : public QObject {
public:
    explicit GreyColourMaps(const VisualChoice& choice);
    ~GreyColourMaps() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::uint32_t m_visual = 0;
    std::set<std::uint32_t> m_filled;
};

} // namespace platform
