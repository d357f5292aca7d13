"""Quiet while presenting: a reminder that falls due while the active window is
full screen waits, and comes once the window leaves full screen."""

import subprocess
import time

from zebharness import MAIN_TITLE, PAUSE_TITLE, Scenario, hold_without, ini, main_guard, wait_for


def full_screen(sc, wid):
    return "_NET_WM_STATE_FULLSCREEN" in sc.session.run(["xprop", "-id", wid, "_NET_WM_STATE"]).stdout


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "StandBy": "-"},
                   Intervalle={"SeksPauseMax": 5, "SeksUebungMax": 0})
    with Scenario("fullscreen", settings) as sc:
        # The program's clock starts a few seconds before a minute's turn,
        # time enough to put the window in full screen.
        sc.start(clock_lead=8)
        sc.session.wait_window(MAIN_TITLE)
        talk = subprocess.Popen(["xmessage", "-geometry", "400x200+100+100", "Vortrag"], env=sc.session.env)
        try:
            slides = sc.session.wait_window("^xmessage$")
            sc.session.activate(slides)
            sc.session.run(["wmctrl", "-i", "-r", slides, "-b", "add,fullscreen"])
            wait_for(lambda: full_screen(sc, slides), what="the window in full screen")
            # The pause is due after five seconds, but never in the start
            # minute: hold on well into the next one.
            sc.clock.wait_after_start_minute(latest=40)
            hold_without(sc.session, PAUSE_TITLE, 12, "over the full-screen window",
                         lambda: None if sc.session.xdotool("getactivewindow") == slides
                         else "the full-screen window lost the focus")
            sc.shot("held-back")
            sc.session.run(["wmctrl", "-i", "-r", slides, "-b", "remove,fullscreen"])
            wait_for(lambda: not full_screen(sc, slides), what="the window out of full screen")
            left = time.monotonic()
            reminder = sc.session.wait_window(PAUSE_TITLE, timeout=10)
            print(f"ok: held back for 12 s in full screen, shown {time.monotonic() - left:.1f} s after it ended")
            sc.shot("after-full-screen")
            sc.session.dismiss(reminder, PAUSE_TITLE)
        finally:
            talk.kill()


if __name__ == "__main__":
    main_guard(test)
