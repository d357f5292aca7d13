"""Typing guard: the user types on into another program and a reminder opens
right then. A Return within the reminder's first second must not open the
exercise dialog; a Return after it does, and a mouse click would at once.
"""

import subprocess
import time

from zebharness import (EXERCISE_TITLE, MAIN_TITLE, PAUSE_TITLE, Scenario, TestFailure, ini, main_guard,
                        seconds_into_minute, wait_for, wait_clock_minute_change)


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "Name": "Jürgen Groß"},
                   Intervalle={"SeksPauseMax": 5, "SeksUebungMax": 0})
    # The reminder is due from the first tick of the minute after the start
    # minute on; the typing must already run then, so the start leaves time
    # before that minute begins.
    if seconds_into_minute() > 40:
        wait_clock_minute_change()
    start_minute = time.localtime().tm_min
    with Scenario("typing-guard", settings) as sc:
        sc.start()
        sc.session.wait_window(MAIN_TITLE)
        editor = subprocess.Popen(["xmessage", "-geometry", "400x200+700+50", "Hier wird getippt"],
                                  env=sc.session.env)
        try:
            target = sc.session.wait_window("^xmessage$")
            if time.localtime().tm_min != start_minute:
                raise TestFailure("the start took until the next minute; the typing would begin too late")
            # Typing from the start minute on, into the next minute for 3 s:
            # it holds the due reminder back however the program's ticks fall.
            sc.session.activate(target)
            typing_until = None
            while typing_until is None or time.monotonic() < typing_until:
                sc.session.type_text("tipp", delay_ms=40)
                if sc.session.windows(PAUSE_TITLE):
                    raise TestFailure("the reminder appeared while typing")
                if typing_until is None and time.localtime().tm_min != start_minute:
                    typing_until = time.monotonic() + 3
            reminder = wait_for(lambda: sc.session.windows(PAUSE_TITLE), timeout=10, interval=0.01,
                                what="the reminder after the typing stopped")[0]
            appeared = time.monotonic()
            if sc.session.xdotool("getactivewindow") != reminder:
                sc.session.activate(reminder)
            # The user types on: Return lands in the reminder.
            sc.session.key("Return")
            late = time.monotonic() - appeared
            if late > 0.8:
                raise TestFailure(f"Return came {late:.2f} s after the reminder, too late to test the guard")
            sc.shot("reminder-after-early-return")
            wait_for(lambda: time.monotonic() > appeared + 1.3, what="the end of the guard")
            if sc.session.windows(EXERCISE_TITLE):
                raise TestFailure("Return in the reminder's first second opened the exercise dialog")
            if sc.session.windows(PAUSE_TITLE) != [reminder]:
                raise TestFailure("the reminder went away")
            # Afterwards the keyboard works the reminder as before.
            sc.session.activate(reminder)
            sc.session.key("Return")
            dialog = sc.session.wait_window(EXERCISE_TITLE)
            sc.shot("exercise-after-late-return")
            print(f"ok: Return {late:.2f} s after the reminder was ignored, a later one opened the exercise")
            sc.session.dismiss(dialog, EXERCISE_TITLE)
            sc.session.wait_no_window(PAUSE_TITLE)
        finally:
            editor.kill()


if __name__ == "__main__":
    main_guard(test)
