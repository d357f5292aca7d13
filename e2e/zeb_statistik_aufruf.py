"""ZEB_LOHA --statistik: a second start asks the running copy on this
display for the window "Statistik" (through the single-instance socket) and
ends; without a running copy the program starts with the window open. The
chart library is not loaded before the window is asked for."""

import subprocess

from zeb_statistik_fenster import STATISTIK_TITLE, charts_loaded
from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard

SETTINGS = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-"},
               Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})


def test():
    with Scenario("statistik-aufruf", SETTINGS) as sc:
        first = sc.start()
        sc.session.wait_window(MAIN_TITLE)
        if charts_loaded(first.proc.pid):
            raise TestFailure("the chart library is loaded at start")
        second = subprocess.run([str(sc.install.exe), "--statistik"], env=sc.session.env, capture_output=True,
                                timeout=30)
        if second.returncode != 0:
            raise TestFailure(f"the second start ended with {second.returncode}: {second.stderr.decode()}")
        window = sc.session.wait_window(STATISTIK_TITLE)
        sc.shot("aus-zweitem-start", window)
        if len(sc.session.windows(MAIN_TITLE)) != 1:
            raise TestFailure("the second start made a main window of its own")
        first.proc.terminate()
        first.wait(30)

        # Nobody runs: the program starts with the window.
        started = subprocess.Popen([str(sc.install.exe), "--statistik"], env=sc.session.env, cwd=sc.session.workdir,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            sc.session.wait_window(MAIN_TITLE)
            sc.session.wait_window(STATISTIK_TITLE)
            print("ok: --statistik reaches the running copy, and starts the program with the window")
        finally:
            started.kill()
            started.wait(5)


if __name__ == "__main__":
    main_guard(test)
