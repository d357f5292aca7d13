#include "inputhook/reader/framefilter.h"

#include <cstddef>

namespace tastfang {

namespace {

// Frames nest their client a few levels deep at most; the bound only keeps
// a strange tree from costing many round trips.
constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxRemembered = 1024;

} // namespace

bool FrameFilter::onFrame(WindowId root, int rootX, int rootY)
{
    bound();
    const WindowId top = m_tree.childAt(root, rootX, rootY);
    if (top == 0 || carriesWmState(top)) // the desktop, or a client the manager did not frame
        return false;
    WindowId window = top;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const WindowId child = m_tree.childAt(window, rootX, rootY);
        if (child == 0)
            break;
        if (carriesWmState(child))
            return false; // inside the client
        window = child;
    }
    // No client under the pointer: a frame only if this top-level window
    // holds one elsewhere (a menu, or any window without a manager, holds none).
    auto known = m_holdsClient.find(top);
    if (known != m_holdsClient.end())
        return known->second;
    const bool frame = holdsClient(top, 0);
    m_holdsClient.emplace(top, frame);
    return frame;
}

bool FrameFilter::carriesWmState(WindowId window)
{
    auto known = m_wmState.find(window);
    if (known != m_wmState.end())
        return known->second;
    const bool state = m_tree.carriesWmState(window);
    m_wmState.emplace(window, state);
    return state;
}

bool FrameFilter::holdsClient(WindowId window, int depth)
{
    if (depth >= kMaxDepth)
        return false;
    const std::vector<WindowId> children = m_tree.children(window);
    for (WindowId child : children) {
        if (carriesWmState(child))
            return true;
    }
    for (WindowId child : children) {
        if (holdsClient(child, depth + 1))
            return true;
    }
    return false;
}

void FrameFilter::bound()
{
    if (m_wmState.size() > kMaxRemembered || m_holdsClient.size() > kMaxRemembered) {
        m_wmState.clear();
        m_holdsClient.clear();
    }
}

} // namespace tastfang
