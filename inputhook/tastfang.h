#pragma once
// TASTFANG: desktop-wide keyboard and mouse hooks on behalf of one window.
// It posts one message per key-down or repeat and per left or right press;
// it never records which key. The C exports are what the program imports.

#include <cstdint>

#ifdef __cplusplus
extern "C" {
#endif

#define TASTFANG_API __attribute__((visibility("default")))

TASTFANG_API bool SETTHEHOOK(uint16_t window, uint16_t message);
TASTFANG_API void UNSETTHEHOOK(void);

// Windows-shaped hook procedures, fed by the input backend (and by tests).
TASTFANG_API int32_t KeyboardProc(int16_t code, uint16_t wParam, int32_t lParam);
TASTFANG_API int32_t MouseProc(int16_t code, uint16_t wParam, int32_t lParam);

#ifdef __cplusplus
}

#include <string>

namespace platform {
class InputSource;
}

namespace tastfang {

inline constexpr int16_t HC_ACTION = 0;
inline constexpr int16_t HC_NOREMOVE = 3;
inline constexpr uint16_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint16_t WM_LBUTTONUP = 0x0202;
inline constexpr uint16_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint16_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint16_t WM_RBUTTONUP = 0x0205;
inline constexpr uint16_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint16_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint16_t WM_MOUSEMOVE = 0x0200;

// Replaces the input backend SETTHEHOOK starts (nullptr: the one chosen
// from the session: X11, or evdev; ZEB_INPUT=evdev|x11 forces one).
// Not owned. Must be called while the hooks are not installed.
TASTFANG_API void setInputSource(platform::InputSource* source);

// The program's one-second tick ran, on the thread that installed the
// hooks: input that waits is handed in now. While keys keep coming, the
// X backend hands them over just before each tick, so typing then costs
// the program no wake-up of its own.
TASTFANG_API void takeWaitingInput();

// Counts kept because the window's queue was full, per input kind.
TASTFANG_API uint64_t surplusPending();

// After a successful SETTHEHOOK: the German text that tells the user the
// input devices cannot be read and how to grant access; empty when fine.
TASTFANG_API std::string inputAccessNotice();

} // namespace tastfang
#endif
