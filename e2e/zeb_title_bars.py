"""The title-bar buttons each window asks the window manager for, read as
the window manager reads them (_MOTIF_WM_HINTS), and where a box without an
owner window stands.

The main window: system menu and minimise box, no maximise box. The welcome
pages, the settings and the personal data: a title, no buttons. The
reminders: no buttons at all; a close request the window manager sends
anyway is answered as "zurück": nothing opens, and the monitor runs on, so
the reminder comes again.
"""

import re

from zebharness import (EXERCISE_TITLE, MAIN_TITLE, PAUSE_TITLE, Scenario, TestFailure, hold_without, ini,
                        main_guard, wait_for)

WELCOME_1 = "^Willkommen zu$"
WELCOME_2 = '^Willkommen zu "Z.E.B. - Lockerhand" - Teil 2$'
SETTINGS = "^Einstellungen$"
PERSONAL = "^Persönliche Daten$"

# Client positions of the main window's buttons (centre points).
SB_PERSON = (256 + 19, 4 + 19)
SB_EINSTELLUNGEN = (256 + 19, 48 + 19)

# (functions, decorations) of _MOTIF_WM_HINTS, both fields in force.
MOVE, MINIMIZE_FUNC, CLOSE = 0x4, 0x8, 0x20
BORDER, TITLE, MENU, MINIMIZE_DECOR = 0x2, 0x8, 0x10, 0x20
MAIN_HINTS = (MOVE | MINIMIZE_FUNC | CLOSE, BORDER | TITLE | MENU | MINIMIZE_DECOR)
NO_BUTTONS = (MOVE, BORDER | TITLE)


def motif_hints(session, wid):
    out = session.run(["xprop", "-id", wid, "_MOTIF_WM_HINTS"]).stdout
    values = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)]
    if len(values) != 5 or values[0] != 0x3:
        raise TestFailure(f"window {wid} tells no functions and decorations: {out.strip()}")
    return values[1], values[2]


def expect_hints(session, wid, expected, what):
    got = motif_hints(session, wid)
    if got != expected:
        raise TestFailure(f"{what}: functions/decorations {got[0]:#x}/{got[1]:#x}, "
                          f"expected {expected[0]:#x}/{expected[1]:#x}")


def open_from_main(sc, main, button, title):
    sc.session.activate(main)
    sc.session.click_at(main, *button)
    return sc.session.wait_window(title)


def dialogs_and_main_window():
    with Scenario("title-bars") as sc:
        sc.start()
        main = sc.session.wait_window(MAIN_TITLE)
        page1 = sc.session.wait_window(WELCOME_1)
        expect_hints(sc.session, page1, NO_BUTTONS, "first welcome page")
        sc.shot("welcome-1")
        sc.session.activate(page1)
        sc.session.key("Return")  # "Weiter..."
        page2 = sc.session.wait_window(WELCOME_2)
        expect_hints(sc.session, page2, NO_BUTTONS, "second welcome page")
        sc.session.activate(page2)
        sc.session.key("Return")  # "gleich weiter zum Programm..."
        sc.session.wait_no_window(WELCOME_2)

        expect_hints(sc.session, main, MAIN_HINTS, "main window")
        sc.shot("main-window")
        for button, title, what in ((SB_EINSTELLUNGEN, SETTINGS, "settings"), (SB_PERSON, PERSONAL, "personal data")):
            dialog = open_from_main(sc, main, button, title)
            expect_hints(sc.session, dialog, NO_BUTTONS, what)
            sc.shot(what.replace(" ", "-"))
            sc.session.dismiss(dialog, title)


def box_before_the_main_window():
    settings = ini(User={"ShowInfo": "-"}, Grenzen={"MaxKeys": "zwölf"})
    with Scenario("title-bars-start-box", settings) as sc:
        sc.start()

        # The box and the main window share their title; the box is the small one.
        def the_box():
            for wid in sc.session.windows(MAIN_TITLE):
                if sc.session.geometry(wid) != (442, 318):
                    return wid
            return None

        box = wait_for(the_box, what="the message box about the bad setting")
        out = sc.session.run(["xwininfo", "-id", box]).stdout
        x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", out).group(1))
        y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", out).group(1))
        width, height = sc.session.geometry(box)
        centre = (x + width // 2, y + height // 2)
        sc.shot("start-box")
        # The screen is 1280 × 1024; the frame's title bar may shift it a little.
        if abs(centre[0] - 640) > 20 or abs(centre[1] - 512) > 30:
            raise TestFailure(f"the box stands at {x},{y} ({width} × {height}), not in the middle of the screen")
        sc.session.activate(box)
        sc.session.key("Return")


def reminder_closed_by_the_window_manager():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-"},
                   Intervalle={"SeksPauseMax": 5, "SeksUebungMax": 0})
    with Scenario("title-bars-reminder", settings) as sc:
        # Never in the start minute: the program's clock starts a few seconds
        # before a minute's turn.
        proc = sc.start(clock_lead=5)
        sc.session.wait_window(MAIN_TITLE)
        reminder = sc.session.wait_window(PAUSE_TITLE, timeout=75)
        expect_hints(sc.session, reminder, NO_BUTTONS, "pause reminder")
        sc.shot("pause-reminder")
        sc.session.close_request(reminder)
        sc.session.wait_no_window(PAUSE_TITLE)
        hold_without(sc.session, EXERCISE_TITLE, 2, "after the window manager closed the reminder")
        if not proc.running():
            raise TestFailure(f"the program {proc.status()} after the reminder was closed")
        # The monitor runs on: the pause comes again in a later minute.
        again = sc.session.wait_window(PAUSE_TITLE, timeout=75)
        sc.session.dismiss(again, PAUSE_TITLE)


def test():
    dialogs_and_main_window()
    box_before_the_main_window()
    reminder_closed_by_the_window_manager()


if __name__ == "__main__":
    main_guard(test)
