// Which presses land on a window manager's frame: a small window tree laid
// out as openbox and other managers build theirs, asked as the X server
// would answer (the topmost child holding the point wins).

#include "inputhook/reader/framefilter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using tastfang::FrameFilter;
using tastfang::WindowId;

struct Rect {
    int x, y, w, h; // root coordinates
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct Node {
    Rect rect;
    bool wmState = false;
    std::vector<WindowId> children; // bottom to top
};

class FakeTree final : public tastfang::WindowTree {
public:
    std::map<WindowId, Node> nodes;
    int questions = 0;

    void add(WindowId parent, WindowId id, Rect rect, bool wmState = false)
    {
        nodes[id] = Node{rect, wmState, {}};
        nodes[parent].children.push_back(id);
    }
    WindowId childAt(WindowId window, int x, int y) override
    {
        ++questions;
        auto it = nodes.find(window);
        if (it == nodes.end())
            return 0;
        const auto& kids = it->second.children;
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) {
            auto child = nodes.find(*k);
            if (child != nodes.end() && child->second.rect.contains(x, y))
                return *k;
        }
        return 0;
    }
    bool carriesWmState(WindowId window) override
    {
        ++questions;
        auto it = nodes.find(window);
        return it != nodes.end() && it->second.wmState;
    }
    std::vector<WindowId> children(WindowId window) override
    {
        ++questions;
        auto it = nodes.find(window);
        return it == nodes.end() ? std::vector<WindowId>{} : it->second.children;
    }
};

constexpr WindowId kRoot = 1;

// An openbox-like desktop: a frame (title bar with a close button, a bottom
// handle) around a client with a child of its own, a menu without a frame,
// a client a non-reparenting manager left unframed, and a window that was
// never managed.
FakeTree desktop()
{
    FakeTree t;
    t.nodes[kRoot] = Node{{0, 0, 1000, 800}, false, {}};
    t.add(kRoot, 10, {100, 100, 302, 126});       // frame
    t.add(10, 11, {100, 100, 302, 20});           // title bar
    t.add(11, 12, {380, 102, 16, 16});            // close button
    t.add(10, 13, {100, 221, 302, 5});            // handle
    t.add(10, 14, {101, 120, 300, 100}, true);    // the client
    t.add(14, 15, {105, 124, 290, 66});           // a child of the client
    t.add(kRoot, 20, {500, 500, 120, 200});       // a menu (override-redirect)
    t.add(kRoot, 30, {700, 100, 200, 100}, true); // a client without frame
    t.add(kRoot, 40, {700, 300, 200, 100});       // an unmanaged window
    t.add(40, 41, {710, 310, 50, 50});
    return t;
}

TEST(FrameFilter, WhichPressesLandOnAFrame)
{
    struct Row {
        const char* name;
        int x, y;
        bool onFrame;
    };
    const Row rows[] = {
        {"inside the client counts", 200, 150, false},
        {"in a child window of the client counts", 200, 130, false},
        {"on the client's edge beside its child counts", 102, 215, false},
        {"on the title bar does not count", 200, 110, true},
        {"on a button of the title bar does not count", 385, 108, true},
        {"on the bottom handle does not count", 200, 223, true},
        {"on the frame's one-pixel border does not count", 100, 150, true},
        {"on the desktop counts", 50, 50, false},
        {"in a menu without frame counts", 550, 600, false},
        {"in a client the manager left unframed counts", 750, 150, false},
        {"in a window nobody manages counts", 720, 320, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeTree tree = desktop();
        FrameFilter filter(tree);
        EXPECT_EQ(filter.onFrame(kRoot, row.x, row.y), row.onFrame);
    }
}

TEST(FrameFilter, WithoutAWindowManagerEveryPressCounts)
{
    FakeTree tree;
    tree.nodes[kRoot] = Node{{0, 0, 1000, 800}, false, {}};
    tree.add(kRoot, 10, {100, 100, 300, 200});
    tree.add(10, 11, {120, 120, 50, 50});
    FrameFilter filter(tree);
    for (auto [x, y] : {std::pair{110, 110}, {130, 130}, {5, 5}})
        EXPECT_FALSE(filter.onFrame(kRoot, x, y)) << x << "," << y;
}

TEST(FrameFilter, AWindowGoneMeanwhileCounts)
{
    FakeTree tree = desktop();
    FrameFilter filter(tree);
    tree.nodes.erase(10); // the frame is destroyed between the press and the questions
    EXPECT_FALSE(filter.onFrame(kRoot, 200, 110));
}

TEST(FrameFilter, RepeatedClicksAskOnlyForThePath)
{
    FakeTree tree = desktop();
    FrameFilter filter(tree);
    ASSERT_TRUE(filter.onFrame(kRoot, 200, 110));
    ASSERT_FALSE(filter.onFrame(kRoot, 200, 150));
    tree.questions = 0;
    EXPECT_TRUE(filter.onFrame(kRoot, 210, 110));
    EXPECT_FALSE(filter.onFrame(kRoot, 210, 150));
    // Title bar: root, frame, title bar, button level; client: root, frame, client.
    EXPECT_LE(tree.questions, 7) << "WM_STATE and the frame's client are remembered";
}

} // namespace
