"""The title-bar buttons each window asks the window manager for, read as
the window manager reads them (_MOTIF_WM_HINTS), and where a box without an
owner window stands.

The main window: system menu and minimise box, no maximise box. The welcome
pages, the settings and the personal data: a title, no buttons. The
reminders: no buttons at all; a close request the window manager sends
anyway is answered as "zurück": nothing opens, and the monitor runs on, so
the reminder comes again.

What the window manager then lets the user do (_NET_WM_ALLOWED_ACTIONS) is
checked too: no window can be maximised or resized. Openbox still draws a
close box on every titled window and a minimise box on all of them, and the
maximise box stays drawn, though inert, while a minimise box stands between
it and the title (titleLayout NLIMC): it takes from the Motif hints only
whether there is a title at all and whether the window moves and resizes.
"""

import re
from collections import namedtuple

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

# A kind of title bar: the hints the window tells, and the actions the
# window manager must allow it; none may be maximised or resized.
TitleBar = namedtuple("TitleBar", "hints allows")
MAIN_WINDOW = TitleBar((MOVE | MINIMIZE_FUNC | CLOSE, BORDER | TITLE | MENU | MINIMIZE_DECOR), {"MINIMIZE", "CLOSE"})
NO_BUTTONS = TitleBar((MOVE, BORDER | TITLE), set())
NEVER_ALLOWED = {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"}


def motif_hints(session, wid):
    out = session.run(["xprop", "-id", wid, "_MOTIF_WM_HINTS"]).stdout
    values = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)]
    if len(values) != 5 or values[0] != 0x3:
        raise TestFailure(f"window {wid} tells no functions and decorations: {out.strip()}")
    return values[1], values[2]


def allowed_actions(session, wid):
    out = session.run(["xprop", "-id", wid, "_NET_WM_ALLOWED_ACTIONS"]).stdout
    return set(re.findall(r"_NET_WM_ACTION_(\w+)", out))


def expect_title_bar(session, wid, expected, what):
    got = motif_hints(session, wid)
    if got != expected.hints:
        raise TestFailure(f"{what}: functions/decorations {got[0]:#x}/{got[1]:#x}, "
                          f"expected {expected.hints[0]:#x}/{expected.hints[1]:#x}")
    allowed = wait_for(lambda: allowed_actions(session, wid), what=f"the actions allowed to the {what}")
    if not expected.allows <= allowed or allowed & NEVER_ALLOWED:
        raise TestFailure(f"{what}: the window manager allows {sorted(allowed)}; expected "
                          f"{sorted(expected.allows)} among them and none of {sorted(NEVER_ALLOWED)}")


def open_from_main(sc, main, button, title):
    sc.session.activate(main)
    sc.session.click_at(main, *button)
    return sc.session.wait_window(title)


def dialogs_and_main_window():
    with Scenario("title-bars") as sc:
        sc.start()
        main = sc.session.wait_window(MAIN_TITLE)
        page1 = sc.session.wait_window(WELCOME_1)
        expect_title_bar(sc.session, page1, NO_BUTTONS, "first welcome page")
        sc.shot("welcome-1")
        sc.session.activate(page1)
        sc.session.key("Return")  # "Weiter..."
        page2 = sc.session.wait_window(WELCOME_2)
        expect_title_bar(sc.session, page2, NO_BUTTONS, "second welcome page")
        sc.session.activate(page2)
        sc.session.key("Return")  # "gleich weiter zum Programm..."
        sc.session.wait_no_window(WELCOME_2)

        expect_title_bar(sc.session, main, MAIN_WINDOW, "main window")
        sc.shot("main-window")
        for button, title, what in ((SB_EINSTELLUNGEN, SETTINGS, "settings"), (SB_PERSON, PERSONAL, "personal data")):
            dialog = open_from_main(sc, main, button, title)
            expect_title_bar(sc.session, dialog, NO_BUTTONS, what)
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
        proc = sc.start(clock_lead=5, movable_clock=True)
        sc.session.wait_window(MAIN_TITLE)
        reminder = sc.session.wait_window(PAUSE_TITLE, timeout=75)
        expect_title_bar(sc.session, reminder, NO_BUTTONS, "pause reminder")
        sc.shot("pause-reminder")
        sc.session.close_request(reminder)
        sc.session.wait_no_window(PAUSE_TITLE)
        hold_without(sc.session, EXERCISE_TITLE, 2, "after the window manager closed the reminder")
        if not proc.running():
            raise TestFailure(f"the program {proc.status()} after the reminder was closed")
        # The monitor runs on: the pause comes again in a later minute.
        # The minute's turn need not be waited for in real time: the clock moves on
        # to a few seconds before it, as if the rest of the minute passed without input.
        sc.clock.skip_to_turn(3)
        again = sc.session.wait_window(PAUSE_TITLE, timeout=75)
        sc.session.dismiss(again, PAUSE_TITLE)


def test():
    dialogs_and_main_window()
    box_before_the_main_window()
    reminder_closed_by_the_window_manager()


if __name__ == "__main__":
    main_guard(test)
