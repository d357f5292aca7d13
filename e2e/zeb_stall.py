"""Keys typed while the program stands still are all counted afterwards.

The program is stopped with SIGSTOP while 2 400 keys are typed (3 ms apart,
far more than the 96-message queue holds), then continued: its activity
line (SIGUSR1) must show every key.
Two rows: the keys go to another client, or to the stopped program's own
window, which holds the focus (the X server then holds back the stopped
client's events, and a reader inside the stopped process would lose keys).
"""

import signal
import subprocess
import time

from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

KEYS = 2400
STOP_SECONDS = 10

ROWS = [
    # name, whether another client holds the focus
    ("keys to another window", True),
    ("keys to the stopped program's own window", False),
]


def stall(name, other_window):
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "Write10Finger": "+", "BeepOnEvent": "-",
                         "StandBy": "-"},
                   Grenzen={"MaxKeys": 0, "MaxKeysStunde": 0, "MaxKeysTag": 0,
                            "MaxKlicks": 0, "MaxKlicksStunde": 0, "MaxKlicksTag": 0},
                   Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
    label = "stall-own" if not other_window else "stall"
    with Scenario(label, settings) as sc:
        zeb = sc.start()
        main = sc.session.wait_window(MAIN_TITLE)
        editor = None
        try:
            if other_window:
                editor = subprocess.Popen(["xmessage", "-geometry", "400x200+700+50", "Hier wird getippt"],
                                          env=sc.session.env)
                sc.session.activate(sc.session.wait_window("^xmessage$"))
            else:
                sc.session.activate(main)
            before = zeb.activity()

            zeb.proc.send_signal(signal.SIGSTOP)
            stopped = time.monotonic()
            sc.session.type_text("a" * KEYS, delay_ms=3)
            typed = time.monotonic() - stopped
            # The stall is the input of this test, so it is a real ten seconds.
            time.sleep(max(0.0, STOP_SECONDS - typed))
            zeb.proc.send_signal(signal.SIGCONT)

            want = before["tasten_tag"] + KEYS

            def counted():
                now = zeb.activity()
                return now if now["tasten_tag"] >= want else None

            try:
                after = wait_for(counted, timeout=30, interval=0.5, what=f"{KEYS} keys counted")
            except TestFailure:
                raise TestFailure(f"{name}: after the stop only {zeb.activity()['tasten_tag'] - before['tasten_tag']} "
                                  f"of {KEYS} keys were counted")
            if after["tasten_tag"] != want:
                raise TestFailure(f"{name}: {after['tasten_tag'] - before['tasten_tag']} keys counted, {KEYS} typed")
            print(f"ok: {name}: {KEYS} keys typed during a {STOP_SECONDS} s stop ({typed:.1f} s of typing), "
                  f"all counted")
            sc.shot("after-stall")
        finally:
            if editor:
                editor.kill()


def test():
    for name, other_window in ROWS:
        stall(name, other_window)


if __name__ == "__main__":
    main_guard(test)
