// Sends a burst of synthetic key taps or button clicks to the X server for
// the input hook's end-to-end tests and measurements:
//   inputhook_burst keys <n> [<gap us>]  n taps of one key, auto-repeat off for
//                                        it; with a gap, one tap per gap (typing)
//   inputhook_burst flood <n>            n taps as fast as the server takes
//                                        them: a flush every 100, no round trip
//   inputhook_burst buttons <n> <b>      n clicks of physical button b

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs(
            "Aufruf: inputhook_burst keys <Anzahl> [<Abstand in µs>] | flood <Anzahl> | buttons <Anzahl> <Taste>\n",
            stderr);
        return 2;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    Display* display = XOpenDisplay(nullptr);
    if (!display || count < 0) {
        std::fputs("inputhook_burst: keine X-Anzeige\n", stderr);
        return 1;
    }
    const bool flood = std::strcmp(argv[1], "flood") == 0;
    if (flood || std::strcmp(argv[1], "keys") == 0) {
        const KeyCode key = XKeysymToKeycode(display, XK_a);
        const long gapMicros = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 0;
        // A busy server may start repeating before it reads the release of
        // a burst. Taps with a gap go out press and release together; for
        // them the control stays as it is: a change makes the server send
        // every XKB client a new keyboard map, which a measurement of
        // typing must not pay.
        if (gapMicros <= 0) {
            XKeyboardControl control{};
            control.key = key;
            control.auto_repeat_mode = AutoRepeatModeOff;
            XChangeKeyboardControl(display, KBKey | KBAutoRepeatMode, &control);
        }
        // Taps at fixed points in time, so a late wake-up does not stretch the run.
        timespec due{};
        clock_gettime(CLOCK_MONOTONIC, &due);
        for (long i = 0; i < count; ++i) {
            XTestFakeKeyEvent(display, key, True, CurrentTime);
            XTestFakeKeyEvent(display, key, False, CurrentTime);
            if (gapMicros > 0) {
                XFlush(display);
                due.tv_nsec += gapMicros * 1000;
                while (due.tv_nsec >= 1000000000L) {
                    due.tv_nsec -= 1000000000L;
                    ++due.tv_sec;
                }
                while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
                }
            } else if (flood ? i % 100 == 99 : i % 256 == 255) {
                if (flood)
                    XFlush(display);
                else
                    XSync(display, False);
            }
        }
    } else if (std::strcmp(argv[1], "buttons") == 0 && argc > 3) {
        const auto button = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
        for (long i = 0; i < count; ++i) {
            XTestFakeButtonEvent(display, button, True, CurrentTime);
            XTestFakeButtonEvent(display, button, False, CurrentTime);
            if (i % 256 == 255)
                XSync(display, False);
        }
    } else {
        std::fputs("inputhook_burst: unbekannter Befehl\n", stderr);
        return 2;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
