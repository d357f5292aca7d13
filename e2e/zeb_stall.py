"""Keys typed while the program stands still are all counted afterwards.

The program is stopped with SIGSTOP while 2 400 keys are typed into another
client (3 ms apart, far more than the 96-message queue holds), then
continued: its activity line (SIGUSR1) must show every key, and the main
window must still answer.
"""

import signal
import subprocess
import time

from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

KEYS = 2400
STOP_SECONDS = 10


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "Write10Finger": "+", "BeepOnEvent": "-",
                         "StandBy": "-"},
                   Grenzen={"MaxKeys": 0, "MaxKeysStunde": 0, "MaxKeysTag": 0,
                            "MaxKlicks": 0, "MaxKlicksStunde": 0, "MaxKlicksTag": 0},
                   Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
    with Scenario("stall", settings) as sc:
        zeb = sc.start()
        sc.session.wait_window(MAIN_TITLE)
        editor = subprocess.Popen(["xmessage", "-geometry", "400x200+700+50", "Hier wird getippt"],
                                  env=sc.session.env)
        try:
            target = sc.session.wait_window("^xmessage$")
            sc.session.activate(target)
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
                raise TestFailure(f"after the stop only {zeb.activity()['tasten_tag'] - before['tasten_tag']} "
                                  f"of {KEYS} keys were counted")
            if after["tasten_tag"] != want:
                raise TestFailure(f"{after['tasten_tag'] - before['tasten_tag']} keys counted, {KEYS} typed")
            print(f"ok: {KEYS} keys typed during a {STOP_SECONDS} s stop ({typed:.1f} s of typing), all counted")
            sc.shot("after-stall")
        finally:
            editor.kill()


if __name__ == "__main__":
    main_guard(test)
