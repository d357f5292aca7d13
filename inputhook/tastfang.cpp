// The hook state and procedures. The state is written only by SETTHEHOOK and
// UNSETTHEHOOK; the procedures read it from the input reader's thread (or any
// test thread), hence atomics.

#include "inputhook/tastfang.h"

#include "inputhook/inputsources.h"
#include "inputhook/surplus.h"
#include "platform/everysecond.h"
#include "platform/hookprotocol.h"
#include "platform/inputsource.h"
#include "platform/messagequeue.h"

#include <atomic>
#include <mutex>

namespace {

constexpr uint16_t WM_USER = 0x0400;

// While input streams in, the window's loop is woken at most this often a
// second (for a source that does not batch itself): its queue and the
// surplus hold what comes meanwhile.
constexpr int kBatchMs = 250;

std::atomic<bool> HooksInstalled{false};
std::atomic<uint16_t> TargetWindow{0};
std::atomic<uint16_t> TargetMessage{0};

tastfang::Surplus surplus;

std::mutex installLock; // SETTHEHOOK, UNSETTHEHOOK and setInputSource
platform::InputSource* injectedSource = nullptr;
platform::InputSource* runningSource = nullptr;

// Turns the backend's reports into the Windows-shaped calls the procedures
// expect: one key-down with repeat count 1, a button press as its message.
class HookSink final : public platform::InputSink {
public:
    void keyDown() override { KeyboardProc(tastfang::HC_ACTION, 0, 1); }
    // A batch is one call per 65 535 keys: the repeat count's range.
    void keysDown(uint32_t count) override
    {
        while (count > 0) {
            const uint32_t part = count < 0xffff ? count : 0xffff;
            KeyboardProc(tastfang::HC_ACTION, 0, static_cast<int32_t>(part));
            count -= part;
        }
    }
    void buttonDown(int logicalButton) override
    {
        switch (logicalButton) {
        case 1:
            MouseProc(tastfang::HC_ACTION, tastfang::WM_LBUTTONDOWN, 0);
            break;
        case 2:
            MouseProc(tastfang::HC_ACTION, tastfang::WM_MBUTTONDOWN, 0);
            break;
        case 3:
            MouseProc(tastfang::HC_ACTION, tastfang::WM_RBUTTONDOWN, 0);
            break;
        default: // the wheel and extra buttons are no clicks
            break;
        }
    }
};

HookSink sink;

void postInput(int kind)
{
    if (!HooksInstalled.load(std::memory_order_acquire))
        return;
    const uint16_t window = TargetWindow.load(std::memory_order_acquire);
    if (window == 0)
        return;
    surplus.post(window, TargetMessage.load(std::memory_order_acquire), kind);
}

bool skipsCode(int16_t code)
{
    return code < 0 || code == tastfang::HC_NOREMOVE;
}

} // namespace

extern "C" {

bool SETTHEHOOK(uint16_t window, uint16_t message)
{
    std::lock_guard guard(installLock);
    if (HooksInstalled.load() || window == 0 || message <= WM_USER)
        return false;
    // The backend (X server or evdev) is chosen in inputsources.cpp.
    platform::InputSource* source = injectedSource;
    if (source && !source->start(&sink))
        return false;
    if (!source && !(source = tastfang::startInputSource(&sink)))
        return false;
    runningSource = source;
    surplus.clear();
    TargetMessage.store(message, std::memory_order_release);
    TargetWindow.store(window, std::memory_order_release);
    HooksInstalled.store(true, std::memory_order_release);
    platform::setBatchInterval(window, source->batchesItself() ? 0 : kBatchMs);
    // A drain that made room hands in what the full queue refused.
    platform::setRoomListener(window, [] {
        if (HooksInstalled.load(std::memory_order_acquire))
            surplus.flush(TargetWindow.load(std::memory_order_acquire), TargetMessage.load(std::memory_order_acquire));
    });
    return true;
}

void UNSETTHEHOOK(void)
{
    std::lock_guard guard(installLock);
    if (!HooksInstalled.load())
        return;
    HooksInstalled.store(false, std::memory_order_release);
    if (runningSource)
        runningSource->stop();
    runningSource = nullptr;
    const uint16_t window = TargetWindow.exchange(0);
    TargetMessage.store(0);
    platform::setRoomListener(window, nullptr);
    platform::setBatchInterval(window, 0);
    surplus.clear();
}

// X hands every event to its clients whatever we return, so there is no
// next hook to call: the result is always 0 and nothing is swallowed.
int32_t KeyboardProc(int16_t code, uint16_t wParam, int32_t lParam)
{
    (void)wParam;                      // the key code is never looked at
    if (skipsCode(code) || lParam < 0) // bit 31: the key is released
        return 0;
    const int repeats = lParam & 0xffff;
    for (int i = 0; i < repeats; ++i)
        postInput(ikTaste);
    return 0;
}

int32_t MouseProc(int16_t code, uint16_t wParam, int32_t lParam)
{
    (void)lParam;
    if (skipsCode(code))
        return 0;
    switch (wParam) {
    case tastfang::WM_LBUTTONDOWN:
    case tastfang::WM_LBUTTONDBLCLK:
        postInput(ikLinks);
        break;
    case tastfang::WM_RBUTTONDOWN:
    case tastfang::WM_RBUTTONDBLCLK:
        postInput(ikRechts);
        break;
    default:
        break;
    }
    return 0;
}

} // extern "C"

namespace tastfang {

void setInputSource(platform::InputSource* source)
{
    std::lock_guard guard(installLock);
    if (!HooksInstalled.load())
        injectedSource = source;
}

ZEB_EVERY_SECOND void takeWaitingInput()
{
    std::lock_guard guard(installLock);
    if (HooksInstalled.load() && runningSource)
        runningSource->atTick();
}

uint64_t surplusPending()
{
    return surplus.pending();
}

std::string inputAccessNotice()
{
    return injectedSource ? std::string() : inputNotice();
}

} // namespace tastfang
