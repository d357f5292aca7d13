"""Single instance and the end of the session, as a desktop user meets them.

A second start restores a minimised main window; a crash leaves nothing
that blocks the next start; the end of the session (SIGTERM) closes the
program at once without the quit question and keeps the day's settings.
"""

import signal

from zebharness import MAIN_TITLE, Scenario, ini, main_guard, wait_for


def test():
    with Scenario("session", ini(User={"ShowInfo": "-", "AktivStart": "-"})) as sc:
        first = sc.start()
        main = sc.session.wait_window(MAIN_TITLE)

        sc.session.run(["xdotool", "windowminimize", main])
        wait_for(lambda: not sc.session.windows(MAIN_TITLE), what="the main window to be minimised")
        second = sc.start()
        assert second.wait(30) == 0, "second start did not end with 0"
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


if __name__ == "__main__":
    main_guard(test)
