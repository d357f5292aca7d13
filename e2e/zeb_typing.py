"""Typing speed: 5 000 keys, 1 ms apart, into another window. Every key is
counted (SIGUSR1 line), and the program's main thread wakes only a few times
a second meanwhile: the posts are batched, not delivered one wake-up each."""

import subprocess
import time
from pathlib import Path

from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

KEYS = 5000
GAP_US = 1000
# Batches four times a second, the one-second tick, and the keymap the
# toolkit reloads once when a new XTest client starts typing: well under
# this; one wake-up per key would be about a thousand a second.
MAX_WAKEUPS_PER_SECOND = 20


def switches(pid, tid):
    total = 0
    for line in Path(f"/proc/{pid}/task/{tid}/status").read_text().splitlines():
        if line.startswith("voluntary_ctxt_switches"):  # sleeps ended by a wake-up, not preemptions
            total += int(line.split()[1])
    return total


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "StandBy": "-"},
                   Grenzen={"MaxKeys": 0, "MaxKeysStunde": 0, "MaxKeysTag": 0,
                            "MaxKlicks": 0, "MaxKlicksStunde": 0, "MaxKlicksTag": 0},
                   Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
    with Scenario("typing", settings) as sc:
        zeb = sc.start()
        sc.session.wait_window(MAIN_TITLE)
        editor = subprocess.Popen(["xmessage", "-geometry", "400x200+700+50", "Hier wird getippt"],
                                  env=sc.session.env)
        try:
            sc.session.activate(sc.session.wait_window("^xmessage$"))
            # The first synthetic keys switch the server to its test keyboard,
            # and the toolkit reloads the keymap once: not part of typing.
            first = zeb.activity()["tasten_tag"]
            sc.session.run([str(sc.build_bin / "inputhook_burst"), "keys", "10"])
            wait_for(lambda: zeb.activity()["tasten_tag"] >= first + 10, what="the first keys counted")
            before = zeb.activity()["tasten_tag"]
            pid = zeb.proc.pid
            woken_before = switches(pid, pid)
            start = time.monotonic()
            sc.session.run([str(sc.build_bin / "inputhook_burst"), "keys", str(KEYS), str(GAP_US)])
            seconds = time.monotonic() - start
            woken = switches(pid, pid) - woken_before
            want = before + KEYS
            try:
                counted = wait_for(lambda: (lambda n: n if n >= want else None)(zeb.activity()["tasten_tag"]),
                                   timeout=20, interval=0.5, what=f"{KEYS} keys counted")
            except TestFailure:
                raise TestFailure(f"only {zeb.activity()['tasten_tag'] - before} of {KEYS} keys counted")
            if counted != want:
                raise TestFailure(f"{counted - before} keys counted, {KEYS} typed")
            rate = woken / seconds
            if rate > MAX_WAKEUPS_PER_SECOND:
                raise TestFailure(f"the main thread woke {rate:.0f} times a second while keys came in "
                                  f"({woken} in {seconds:.1f} s)")
            print(f"ok: {KEYS} keys in {seconds:.1f} s, all counted; main thread woken {rate:.1f} times a second")
        finally:
            editor.kill()


if __name__ == "__main__":
    main_guard(test)
