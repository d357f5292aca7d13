/*
 * Picks the X visual that Qt is to draw with and prepares Qt for it. The display's visuals are
 * read over a short-lived xcb connection and judged by the root visual: one Qt can draw on is left
 * alone, otherwise a true-colour visual is looked for, then an 8-bit grey one. The resulting
 * VisualChoice drives the rest: it becomes a -visual argument, which has to exist before the
 * application object is built, or the text saying that nothing fits. For a grey choice, an event
 * filter, which needs the finished application object, fills the colour maps of windows as they
 * are shown.
 */
#include "platform/gui/screenvisual.h"

#include "platform/xcbhelpers.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool masks(const ScreenVisual& v, std::uint32_t red, std::uint32_t blue)
{
    // Qt takes a format with red and blue swapped as well.
    return (v.redMask == red && v.blueMask == blue) || (v.redMask == blue && v.blueMask == red);
}

const char* className(int visualClass)
{
    // Indexed by the class number of the X protocol, where StaticGray is 0 and TrueColor is 4, so
    // the order must stay.
    static constexpr std::array<const char*, 6> names = {"StaticGray",  "GrayScale", "StaticColor",
                                                         "PseudoColor", "TrueColor", "DirectColor"};
    return visualClass >= 0 && visualClass < static_cast<int>(names.size()) ? names[visualClass] : "unbekannt";
}

// The true-colour depths in the order they are preferred: the common one
// first, then the narrower ones, then those with an alpha channel.
int rank(int depth)
{
    // The lower rank wins; a depth not listed comes last.
    switch (depth) {
    case 24:
        return 0;
    case 16:
        return 1;
    case 15:
        return 2;
    case 30:
        return 3;
    case 32:
        return 4;
    }
    return 5;
}

std::vector<ScreenVisual> visualsOf(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    std::vector<ScreenVisual> result;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        // X lists the pixel size per depth in the setup, not with the visuals. It stays 0 when no
        // format names the depth, and qtDrawsOn() then refuses the visual unless its depth is 8.
        int bitsPerPixel = 0;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
            if (f.data->depth == depths.data->depth)
                bitsPerPixel = f.data->bits_per_pixel;
        for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v))
            result.push_back({v.data->visual_id, depths.data->depth, bitsPerPixel, v.data->_class, v.data->red_mask,
                              v.data->green_mask, v.data->blue_mask});
    }
    return result;
}

bool windowManagerRuns(xcb_connection_t* c, xcb_window_t window)
{
    const auto tree = checkedReply(c, xcb_query_tree(c, window), xcb_query_tree_reply);
    const xcb_atom_t check = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
    if (!tree || !check)
        return false;
    // The length of 1 counts 32-bit units, so a property that is set yields the 4 bytes of one
    // window id, which is what the test below asks for.
    const auto reply =
        checkedReply(c, xcb_get_property(c, 0, tree->root, check, XCB_ATOM_WINDOW, 0, 1), xcb_get_property_reply);
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4;
}

} // namespace

// Depth 8 is decided by the class alone, deeper visuals by pixel size and masks without a look at
// the class. That is why chooseVisual() tests for true colour itself.
bool qtDrawsOn(const ScreenVisual& v)
{
    if (v.depth == 8)
        return v.visualClass == XCB_VISUAL_CLASS_GRAY_SCALE;
    if (v.bitsPerPixel == 32) {
        if (v.depth == 24)
            return masks(v, 0xff0000, 0xff);
        if (v.depth == 30)
            return masks(v, 0x3ff00000, 0x3ff);
        // Depth 32 may carry 8 or 10 bits per colour, so both mask layouts are accepted.
        return v.depth == 32 && (masks(v, 0xff0000, 0xff) || masks(v, 0x3ff00000, 0x3ff));
    }
    if (v.bitsPerPixel == 16)
        return (v.depth == 16 && masks(v, 0xf800, 0x1f)) || (v.depth == 15 && masks(v, 0x7c00, 0x1f));
    return false;
}

VisualChoice chooseVisual(const std::vector<ScreenVisual>& visuals, std::uint32_t rootVisual)
{
    VisualChoice choice;
    const auto root =
        std::find_if(visuals.begin(), visuals.end(), [&](const ScreenVisual& v) { return v.id == rootVisual; });
    if (root == visuals.end())
        return choice; // nothing known to judge by: Qt's own way
    choice.rootDepth = root->depth;
    choice.rootClass = root->visualClass;
    // The kind keeps its initial value here, so QtArguments adds nothing and the root visual stays
    // in use.
    if (qtDrawsOn(*root))
        return choice;
    const ScreenVisual* best = nullptr;
    // The strict comparison keeps the first of several visuals with equal rank. With depths 32,
    // 24, 24 the ranks are 4, 0, 0, and the first 24-bit visual is taken.
    for (const ScreenVisual& v : visuals)
        if (v.visualClass == XCB_VISUAL_CLASS_TRUE_COLOR && qtDrawsOn(v) &&
            (!best || rank(v.depth) < rank(best->depth)))
            best = &v;
    if (best) {
        choice.kind = VisualChoiceKind::Other;
        choice.visualId = best->id;
        return choice;
    }
    for (const ScreenVisual& v : visuals)
        if (v.visualClass == XCB_VISUAL_CLASS_GRAY_SCALE && qtDrawsOn(v)) {
            choice.kind = VisualChoiceKind::Grey;
            choice.visualId = v.id;
            return choice;
        }
    choice.kind = VisualChoiceKind::None;
    return choice;
}

VisualChoice chooseVisualForDisplay()
{
    const QByteArray platformName = qgetenv("QT_QPA_PLATFORM");
    if (!platformName.isEmpty() && !platformName.startsWith("xcb"))
        return {};
    // With no platform named, a Wayland session is left to Qt; a QT_QPA_PLATFORM starting with xcb
    // skips this test and has the X display examined.
    if (platformName.isEmpty() && qgetenv("XDG_SESSION_TYPE") == "wayland" &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    int number = 0;
    // Takes the display from DISPLAY and stores its screen number: ":0.1" gives 1, so the loop
    // below steps once, to the second screen.
    xcb_connection_t* c = xcb_connect(nullptr, &number);
    VisualChoice choice;
    if (!xcb_connection_has_error(c)) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        auto screens = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < number && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (screens.rem)
            choice = chooseVisual(visualsOf(setup, screens.data), screens.data->root_visual);
    }
    // xcb returns a connection object even when connecting failed, and that one has to be released
    // too.
    xcb_disconnect(c);
    return choice;
}

std::string noVisualText(const VisualChoice& choice)
{
    char line[400];
    std::snprintf(line, sizeof line,
                  "ZEB_LOHA: Auf diesem Bildschirm (%d Bit Farbtiefe, %s) kann das Programm nicht zeichnen; "
                  "es braucht eine Anzeige mit 15, 16 oder 24 Bit Farbtiefe oder eine Graustufen-Anzeige mit 8 Bit.\n",
                  choice.rootDepth, className(choice.rootClass));
    return line;
}

QtArguments::QtArguments(int argc, char** argv, const VisualChoice& choice)
{
    for (int i = 0; i < argc; ++i)
        m_strings.emplace_back(argv[i]);
    if (choice.kind == VisualChoiceKind::Other || choice.kind == VisualChoiceKind::Grey) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%x", choice.visualId);
        // Directly behind the program name: {"prog", "-x"} becomes {"prog", "-visual", "0x21",
        // "-x"}. With no arguments at all there is no first element to step over.
        const auto after = m_strings.empty() ? m_strings.end() : m_strings.begin() + 1;
        m_strings.insert(after, {"-visual", id});
    }
    // The pointers are taken after the last insertion, because a growing vector moves its strings
    // and would leave them dangling. They hold as long as m_strings is unchanged.
    for (std::string& s : m_strings)
        m_pointers.push_back(s.data());
    m_argc = static_cast<int>(m_strings.size());
    // Ends the list as argv requires; m_argc does not count it.
    m_pointers.push_back(nullptr);
}

GreyColourMaps::GreyColourMaps(const VisualChoice& choice)
{
    if (choice.kind != VisualChoiceKind::Grey)
        return;
    m_visual = choice.visualId;
    qApp->installEventFilter(this);
}

GreyColourMaps::~GreyColourMaps()
{
    // m_visual is 0 when no filter was installed, and the application object may already be gone.
    if (m_visual && qApp)
        qApp->removeEventFilter(this);
}

bool GreyColourMaps::eventFilter(QObject* watched, QEvent* event)
{
    // Each path returns false, so the widget still gets its event.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!widget->isWindow() || !c)
        return false;
    // winId() creates the native window if there is none yet, so there is a colour map to ask for.
    const auto window = static_cast<xcb_window_t>(widget->winId());
    const auto attributes = checkedReply(c, xcb_get_window_attributes(c, window), xcb_get_window_attributes_reply);
    if (!attributes || attributes->visual != m_visual || m_filled.count(attributes->colormap))
        return false;
    const xcb_colormap_t map = attributes->colormap;
    // Noted before the cells are requested, so a map that refuses them is not tried again at the
    // next Show.
    m_filled.insert(map);
    // Qt's map for the visual starts empty; each of its cells becomes the
    // grey of its own number, the way Qt draws grey levels.
    const auto cells = checkedReply(c, xcb_alloc_color_cells(c, 0, map, 256, 0), xcb_alloc_color_cells_reply);
    if (!cells)
        return false;
    const std::uint32_t* pixels = xcb_alloc_color_cells_pixels(cells.get());
    const int count = xcb_alloc_color_cells_pixels_length(cells.get());
    std::vector<xcb_coloritem_t> greys;
    for (int i = 0; i < count; ++i) {
        // Multiplying by 257 spreads 0 to 255 over the full 16-bit range of X: 128 becomes 32896
        // and 255 becomes 65535.
        const auto level = static_cast<std::uint16_t>((pixels[i] & 0xff) * 257);
        greys.push_back(
            {pixels[i], level, level, level, XCB_COLOR_FLAG_RED | XCB_COLOR_FLAG_GREEN | XCB_COLOR_FLAG_BLUE, 0});
    }
    xcb_store_colors(c, map, static_cast<std::uint32_t>(greys.size()), greys.data());
    // A window manager puts the map of the window with the focus on the
    // screen; without one nobody would, and the greys would show in the
    // default map's colours.
    if (!windowManagerRuns(c, window))
        xcb_install_colormap(c, map);
    // Storing and installing wait for no reply, so without the flush they could linger in xcb's
    // output buffer.
    xcb_flush(c);
    return false;
}

} // namespace platform
