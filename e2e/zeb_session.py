"""Single instance and the end of the session, as a desktop user meets them.

A second start restores a minimised main window; a crash leaves nothing
that blocks the next start; the end of the session (SIGTERM) closes the
program at once without the quit question and keeps the day's settings,
also while a start-up box or a welcome page is still open.
"""

import signal
import time

from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

WELCOME_1 = "^Willkommen zu$"


def all_keys_written(values):
    count = sum(len(keys) for keys in values.values())
    if count != 19:
        raise TestFailure(f"the settings file holds {count} keys, not 19: {values}")


def end_inside(name, ini_text, wait_open, sig):
    """Ends the session while a window of the start-up is open."""
    with Scenario(name, ini_text) as sc:
        proc = sc.start()
        wait_open(sc)
        sc.shot("open")
        sent = time.monotonic()
        proc.proc.send_signal(sig)
        try:
            code = proc.wait(5)
        except Exception as error:
            raise TestFailure(f"{name}: still running 5 s after the signal") from error
        took = time.monotonic() - sent
        if code != 0 or took > 1.0:
            raise TestFailure(f"{name}: ended with {code} after {took:.2f} s")
        values = sc.install.ini_values()
        all_keys_written(values)
        if values["User"]["Name"] != "Jürgen":
            raise TestFailure(f"{name}: the name became {values['User']['Name']!r}")
        print(f"ok: {name} ended with 0 after {took:.2f} s, all keys written")
        return values


def start_box_open(sc):
    # The box of the bad value carries the program's title, like the main window.
    wait_for(lambda: len(sc.session.windows(MAIN_TITLE)) >= 2, what="the start-up box beside the main window")


def welcome_open(sc):
    sc.session.wait_window(WELCOME_1)


def nested():
    bad_value = ini(User={"Name": "Jürgen", "ShowInfo": "-"}, Grenzen={"MaxKlicks": "abc"})
    values = end_inside("session-start-box", bad_value, start_box_open, signal.SIGTERM)
    if values["Grenzen"]["MaxKlicks"] != "9000":
        raise TestFailure(f"the bad value became {values['Grenzen']['MaxKlicks']!r}, not its default")
    end_inside("session-start-box-hup", bad_value, start_box_open, signal.SIGHUP)
    values = end_inside("session-welcome", ini(User={"Name": "Jürgen"}), welcome_open, signal.SIGTERM)
    if values["User"]["ShowInfo"] != "+":
        raise TestFailure("a welcome page nobody answered switched the pages off")


def test():
    with Scenario("session", ini(User={"ShowInfo": "-", "AktivStart": "-"})) as sc:
        first = sc.start()
        main = sc.session.wait_window(MAIN_TITLE)

        sc.session.run(["xdotool", "windowminimize", main])
        wait_for(lambda: not sc.session.windows(MAIN_TITLE), what="the main window to be minimised")
        second = sc.start()
        code = second.wait(30)
        assert code == 0, f"second start did not end with 0 but {code}"
        restored = sc.session.wait_window(MAIN_TITLE)
        assert restored == main, "the second start made a window of its own"
        sc.shot("restored-by-second-start")

        # A crash leaves its socket behind; the next start must not be blocked by it.
        first.proc.send_signal(signal.SIGKILL)
        first.proc.wait(10)
        sc.session.wait_no_window(MAIN_TITLE)
        third = sc.start()
        sc.session.wait_window(MAIN_TITLE)
        assert third.running(), "the start after a crash ended"

        # The session ends: no question, settings written with every key.
        third.proc.send_signal(signal.SIGTERM)
        code = third.wait(30)
        assert code == 0, f"program ended with {code} at the end of the session"
        values = sc.install.ini_values()
        assert values["User"]["AktivStart"] == "-", values["User"]
        assert values["Grenzen"]["MaxKeys"] == "13000", values.get("Grenzen")
        assert values["Intervalle"]["SeksUebungMax"] == "6300", values.get("Intervalle")
    nested()


if __name__ == "__main__":
    main_guard(test)
