#pragma once
// Tells a button press into a client window from one on a window manager's
// frame (title bar, borders, frame buttons), which counts as no click. It
// asks the server only through WindowTree and remembers what it learnt; it
// never looks at keys, and without a window manager every press counts.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tastfang {

using WindowId = uint32_t;

// The few questions the filter asks the X server.
class WindowTree {
public:
    virtual ~WindowTree() = default;
    // The child of window that holds the root point, 0 if none (or the window is gone).
    virtual WindowId childAt(WindowId window, int rootX, int rootY) = 0;
    // Whether the window carries the WM_STATE property a window manager puts on its clients.
    virtual bool carriesWmState(WindowId window) = 0;
    virtual std::vector<WindowId> children(WindowId window) = 0;
};

class FrameFilter {
public:
    explicit FrameFilter(WindowTree& tree) : m_tree(tree) {}

    // True when the press at the root point landed on a frame: the windows
    // under the pointer, from the root's child down, reach no window with
    // WM_STATE, while that child does hold one further inside.
    bool onFrame(WindowId root, int rootX, int rootY);

private:
    bool carriesWmState(WindowId window);
    bool holdsClient(WindowId window, int depth);
    void bound();

    WindowTree& m_tree;
    // A window's WM_STATE and a frame's client rarely change while the window
    // lives; the caches are dropped when they grow, so ids the server hands
    // out again cannot keep stale answers for long.
    std::unordered_map<WindowId, bool> m_wmState;
    std::unordered_map<WindowId, bool> m_holdsClient;
};

} // namespace tastfang
