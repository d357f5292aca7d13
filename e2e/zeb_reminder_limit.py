"""Typing into another client brings up the load-limit reminder, politely.

The reminder must not appear while keys are still being typed, must appear
within a few seconds after the typing stops, close with Esc, and counting
must go on afterwards (a second limit reminder comes in a later minute).
"""

import subprocess
import time

from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard

LIMIT_TITLE = "^Belastungsgrenze überschritten$"
LIMIT = 30


def type_until_limit(sc, keys):
    """Types keys in small bursts and checks after each that no reminder shows."""
    sent = 0
    while sent < keys:
        sc.session.type_text("abcde", delay_ms=60)
        sent += 5
        if sc.session.windows(LIMIT_TITLE):
            raise TestFailure(f"the reminder appeared while typing (after {sent} keys)")
    return time.monotonic()


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "Write10Finger": "+",
                         "BeepOnEvent": "-", "Name": "Jürgen Groß"},
                   Grenzen={"MaxKeys": LIMIT},
                   Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
    with Scenario("reminder-limit", settings) as sc:
        # The program's clock starts a few seconds before a minute's turn.
        sc.start(clock_lead=6, movable_clock=True)
        main = sc.session.wait_window(MAIN_TITLE)
        editor = subprocess.Popen(["xmessage", "-geometry", "400x200+700+50", "Hier wird getippt"],
                                  env=sc.session.env)
        try:
            target = sc.session.wait_window("^xmessage$")
            sc.session.activate(target)

            # No reminder is shown in the minute the program started in.
            sc.clock.wait_after_start_minute(latest=35)
            sc.session.activate(target)
            stopped = type_until_limit(sc, LIMIT + 15)
            reminder = sc.session.wait_window(LIMIT_TITLE, timeout=10)
            delay = time.monotonic() - stopped
            assert delay >= 0.5, f"reminder came {delay:.2f} s after the last key"
            sc.shot("limit-reminder")
            sc.shot("limit-reminder-window", reminder)

            sc.session.dismiss(reminder, LIMIT_TITLE)
            assert sc.session.windows(MAIN_TITLE) == [main]

            # Counting goes on: the next limit is reached again and shown in a
            # later minute (one reminder a minute: this waits for the turn).
            sc.session.activate(target)
            type_until_limit(sc, LIMIT + 5)
            # The minute's turn need not be waited for in real time: the clock moves on
            # to a few seconds before it, as if the rest of the minute passed without input.
            sc.clock.skip_to_turn(3)
            second = sc.session.wait_window(LIMIT_TITLE, timeout=75)
            sc.session.dismiss(second, LIMIT_TITLE)
        finally:
            editor.kill()


if __name__ == "__main__":
    main_guard(test)
