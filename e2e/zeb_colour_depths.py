"""Screens of 8 and 16 bits per pixel: the welcome page, the main window and
an exercise with its picture paint, and the colour check stays quiet (it
warns below 8 bits only).

On a colour-mapped 8-bit screen the program draws in greys through the
server's grey-scale visual; a window grab (which reads the window's own
colour map) shows what the screen shows while the window has the focus.
"""

import subprocess

from zebharness import EXERCISE_TITLE, MAIN_TITLE, Scenario, TestFailure, hold_without, ini, main_guard

WELCOME_1 = "^Willkommen zu$"
WELCOME_2 = '^Willkommen zu "Z.E.B. - Lockerhand" - Teil 2$'
WARNING = "^Warnung$"
SB_UEBUNGEN = (256 + 19, 92 + 19)
# The exercise picture inside the exercise dialog (client pixels).
PICTURE = "300x300+19+36"


def colours_and_brightness(path, crop=None):
    argv = ["convert", str(path)]
    if crop:
        argv += ["-crop", crop, "+repage"]
    argv += ["-format", "%k %[fx:mean]", "info:"]
    count, mean = subprocess.run(argv, capture_output=True, text=True, check=True).stdout.split()
    return int(count), float(mean)


def expect_painted(sc, wid, label, crop=None, what=None):
    path = sc.shot(label, wid)
    count, mean = colours_and_brightness(path, crop)
    # A window that does not paint is one colour (black); these have light
    # faces with text, frames and pictures.
    if count < 8 or mean < 0.3:
        raise TestFailure(f"{what or label} did not paint: {count} colours, mean brightness {mean:.2f}")


def run_at(depth):
    with Scenario(f"colour-depth-{depth}", ini(User={"ShowInfo": "+", "AktivStart": "-"}),
                  size=f"1280x1024x{depth}") as sc:
        proc = sc.start()
        page1 = sc.session.wait_window(WELCOME_1)
        if sc.session.windows(WARNING):
            raise TestFailure(f"the colour check warned at {depth} bits")
        expect_painted(sc, page1, "welcome-1")
        sc.session.activate(page1)
        sc.session.key("Return")
        page2 = sc.session.wait_window(WELCOME_2)
        expect_painted(sc, page2, "welcome-2")
        sc.session.activate(page2)
        sc.session.key("Return")
        main = sc.session.wait_window(MAIN_TITLE)
        sc.session.wait_no_window(WELCOME_2)
        expect_painted(sc, main, "main-window")

        sc.session.activate(main)
        sc.session.click_at(main, *SB_UEBUNGEN)
        dialog = sc.session.wait_window(EXERCISE_TITLE)
        hold_without(sc.session, WARNING, 1, f"at {depth} bits when the exercise dialog opened")
        expect_painted(sc, dialog, "exercise")
        expect_painted(sc, dialog, "exercise-picture", crop=PICTURE, what="the exercise picture")
        sc.shot("screen")
        sc.session.dismiss(dialog, EXERCISE_TITLE)
        if not proc.running():
            raise TestFailure(f"the program {proc.status()} at {depth} bits")
        if "engine == 0" in proc.output():
            raise TestFailure(f"Qt could not paint at {depth} bits:\n{proc.output()}")
        sc.quit_with_yes(proc, main)


def test():
    for depth in (8, 16):
        run_at(depth)


if __name__ == "__main__":
    main_guard(test)
