#pragma once
// The hook protocol between TASTFANG and the window it posts to: the
// message number the program registers with SETTHEHOOK and the input kind
// carried in wParam. The one definition for the library, the monitor, the
// tests and the e2e client; it holds no logic.

#include <cstdint>

inline constexpr std::uint32_t HookMessage = 1158;

// Input kinds, the wParam of HookMessage.
enum EingabeArt : std::uint8_t { ikLinks = 0, ikRechts = 1, ikTaste = 3 };
