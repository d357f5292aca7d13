// The hook library's state machine and procedures as one table: each row
// runs a few calls against a fresh registration and lists the messages the
// registered windows received, drained by hand.

#include "inputhook/tastfang.h"
#include "inputhook/tests/fakeinputsource.h"
#include "platform/hookprotocol.h"
#include "platform/messagequeue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tastfang;

enum class Op {
    Set,          // SETTHEHOOK(window, value), expect result
    Unset,        // UNSETTHEHOOK()
    Key,          // KeyboardProc(code, value, lParam)
    Mouse,        // MouseProc(code, value, 0)
    SourceKey,    // the backend reports a key-down
    SourceButton, // the backend reports logical button `value`
    SourceFails,  // the backend refuses the next start
};

enum Target { None, A, B };

struct Step {
    Op op;
    int16_t code = HC_ACTION;
    uint32_t value = 0;
    int32_t lParam = 0;
    Target window = A;
    bool result = true;
};

struct Received {
    Target window;
    quint32 message;
    quintptr wParam;
    bool operator==(const Received&) const = default;
};

struct Row {
    std::string name;
    std::vector<Step> steps;
    std::vector<Received> expected;
    bool sourceRunningAfter = false;
};

constexpr uint32_t kHook = HookMessage;
constexpr int32_t kKeyUp = static_cast<int32_t>(0xC0000001u); // bits 31 and 30 set, count 1
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t WM_MBUTTONUP = 0x0208;
constexpr uint16_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint16_t WM_NCLBUTTONDOWN = 0x00A1;

Step set(Target w, uint32_t message, bool result)
{
    return {Op::Set, HC_ACTION, message, 0, w, result};
}
Step unset()
{
    return {Op::Unset};
}
Step key(int32_t lParam, int16_t code = HC_ACTION, uint16_t vk = 'A')
{
    return {Op::Key, code, vk, lParam};
}
Step mouse(uint16_t msg, int16_t code = HC_ACTION)
{
    return {Op::Mouse, code, msg};
}
Step sourceKey()
{
    return {Op::SourceKey};
}
Step sourceButton(uint32_t button)
{
    return {Op::SourceButton, HC_ACTION, button};
}
Step sourceFails()
{
    return {Op::SourceFails};
}

Received at(Target w, quint32 message, quintptr wParam)
{
    return {w, message, wParam};
}
Received taste(Target w = A)
{
    return at(w, kHook, ikTaste);
}
Received links()
{
    return at(A, kHook, ikLinks);
}
Received rechts()
{
    return at(A, kHook, ikRechts);
}

std::vector<Row> rows()
{
    return {
        {"second SETTHEHOOK is refused and the first registration stays",
         {set(A, kHook, true), set(B, 2000, false), key(1)},
         {taste(A)},
         true},
        {"message 1024 is refused", {set(A, 1024, false), key(1)}, {}},
        {"message 1025 is accepted", {set(A, 1025, true), key(1)}, {at(A, 1025, ikTaste)}, true},
        {"window 0 is refused", {set(None, kHook, false), key(1), mouse(WM_LBUTTONDOWN)}, {}},
        {"UNSETTHEHOOK without SETTHEHOOK does nothing, then SETTHEHOOK works",
         {unset(), set(A, kHook, true), key(1)},
         {taste()},
         true},
        {"SETTHEHOOK is accepted again after UNSETTHEHOOK, for the new window",
         {set(A, kHook, true), unset(), set(B, 1200, true), key(1)},
         {at(B, 1200, ikTaste)},
         true},
        {"a failing input source refuses SETTHEHOOK and leaves it not installed",
         {sourceFails(), set(A, kHook, false), key(1), set(A, kHook, true), key(1)},
         {taste()},
         true},
        {"repeat count 3 posts three keystrokes", {set(A, kHook, true), key(3)}, {taste(), taste(), taste()}, true},
        {"repeat count 0 posts nothing", {set(A, kHook, true), key(0)}, {}, true},
        {"scan code and flag bits do not add to the repeat count",
         {set(A, kHook, true), key(0x011E0002)},
         {taste(), taste()},
         true},
        {"key release posts nothing", {set(A, kHook, true), key(kKeyUp)}, {}, true},
        {"shift counts like any key", {set(A, kHook, true), key(1, HC_ACTION, VK_SHIFT)}, {taste()}, true},
        {"a peeked key posts nothing; removing it later posts once",
         {set(A, kHook, true), key(1, HC_NOREMOVE), key(1)},
         {taste()},
         true},
        {"negative codes post nothing",
         {set(A, kHook, true), key(1, -1), mouse(WM_LBUTTONDOWN, -1), mouse(WM_RBUTTONDOWN, -32768)},
         {},
         true},
        {"HC_NOREMOVE mouse message posts nothing",
         {set(A, kHook, true), mouse(WM_LBUTTONDOWN, HC_NOREMOVE)},
         {},
         true},
        {"left press and double-click post two ikLinks",
         {set(A, kHook, true), mouse(WM_LBUTTONDOWN), mouse(WM_LBUTTONUP), mouse(WM_LBUTTONDBLCLK),
          mouse(WM_LBUTTONUP)},
         {links(), links()},
         true},
        {"right press and double-click post two ikRechts",
         {set(A, kHook, true), mouse(WM_RBUTTONDOWN), mouse(WM_RBUTTONUP), mouse(WM_RBUTTONDBLCLK),
          mouse(WM_RBUTTONUP)},
         {rechts(), rechts()},
         true},
        {"moves, releases, middle button and frame clicks post nothing",
         {set(A, kHook, true), mouse(WM_MOUSEMOVE), mouse(WM_LBUTTONUP), mouse(WM_RBUTTONUP), mouse(WM_MBUTTONDOWN),
          mouse(WM_MBUTTONUP), mouse(WM_MBUTTONDBLCLK), mouse(WM_NCLBUTTONDOWN)},
         {},
         true},
        {"after UNSETTHEHOOK nothing is posted though the procedures are still called",
         {set(A, kHook, true), unset(), key(1), mouse(WM_LBUTTONDOWN), mouse(WM_RBUTTONDOWN)},
         {}},
        {"backend key-downs and left/right presses arrive; middle and wheel do not",
         {set(A, kHook, true), sourceKey(), sourceButton(1), sourceButton(3), sourceButton(2), sourceButton(4),
          sourceButton(5), sourceButton(6), sourceButton(7), sourceKey()},
         {taste(), links(), rechts(), taste()},
         true},
    };
}

std::string describe(const std::vector<Received>& list)
{
    std::string text;
    for (const auto& r : list)
        text += "(" + std::string(r.window == A ? "A" : "B") + "," + std::to_string(r.message) + "," +
                std::to_string(r.wParam) + ") ";
    return text;
}

TEST(Tastfang, StateMachineAndProcedures)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        FakeInputSource source;
        setInputSource(&source);
        std::vector<Received> received;
        const platform::WindowId windowA = platform::registerWindow([&](const platform::Message& m) {
            received.push_back({A, m.message, m.wParam});
        });
        const platform::WindowId windowB = platform::registerWindow([&](const platform::Message& m) {
            received.push_back({B, m.message, m.wParam});
        });
        ASSERT_NE(windowA, 0);
        ASSERT_NE(windowB, 0);
        auto idOf = [&](Target t) -> uint16_t { return t == A ? windowA : t == B ? windowB : 0; };

        for (const Step& step : row.steps) {
            switch (step.op) {
            case Op::Set:
                EXPECT_EQ(SETTHEHOOK(idOf(step.window), static_cast<uint16_t>(step.value)), step.result);
                break;
            case Op::Unset:
                UNSETTHEHOOK();
                break;
            case Op::Key:
                EXPECT_EQ(KeyboardProc(step.code, static_cast<uint16_t>(step.value), step.lParam), 0);
                break;
            case Op::Mouse:
                EXPECT_EQ(MouseProc(step.code, static_cast<uint16_t>(step.value), 0), 0);
                break;
            case Op::SourceKey:
                ASSERT_NE(source.sink, nullptr);
                source.sink->keyDown();
                break;
            case Op::SourceButton:
                ASSERT_NE(source.sink, nullptr);
                source.sink->buttonDown(static_cast<int>(step.value));
                break;
            case Op::SourceFails:
                source.refuseStart = true;
                break;
            }
            if (step.op == Op::Set)
                source.refuseStart = false;
        }
        platform::drainMessages(windowA);
        platform::drainMessages(windowB);
        EXPECT_EQ(received, row.expected) << "got " << describe(received) << "want " << describe(row.expected);
        EXPECT_EQ(source.running.load(), row.sourceRunningAfter);

        UNSETTHEHOOK();
        EXPECT_FALSE(source.running.load()) << "UNSETTHEHOOK must stop the input source";
        setInputSource(nullptr);
        platform::unregisterWindow(windowA);
        platform::unregisterWindow(windowB);
    }
}

} // namespace
