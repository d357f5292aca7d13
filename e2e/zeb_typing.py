"""Typing speed: 5 000 keys, 1 ms apart, into another window. Every key is
counted (SIGUSR1 line), and the program's main thread wakes only a few times
a second meanwhile: the posts are batched, not delivered one wake-up each.
And a slow stream, keys with pauses of 0.1 to 2 s between them: each key is
in the activity line within 1.5 s, though the input reader holds keys back
while they keep coming."""

import subprocess
import threading
import time
from pathlib import Path

from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

KEYS = 5000
GAP_US = 1000
# Batches four times a second, the one-second tick, and the keymap the
# toolkit reloads once when a new XTest client starts typing: well under
# this; one wake-up per key would be about a thousand a second.
MAX_WAKEUPS_PER_SECOND = 20
# The pauses after each key of the slow stream: steady slow typing, a pause
# longer than the reader's hold, keys just after one it handed over.
SLOW_GAPS_S = [0.35, 0.35, 0.35, 0.35, 1.3, 0.2, 0.6, 2.2, 0.1, 0.9, 0.5, 0.05, 0.7]
MAX_LATENCY_S = 1.5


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
            slow_stream(sc, zeb)
        finally:
            editor.kill()


def slow_stream(sc, zeb):
    before = zeb.activity()["tasten_tag"]
    sent = []

    def send():
        for gap in SLOW_GAPS_S:
            sc.session.run([str(sc.build_bin / "inputhook_burst"), "keys", "1", "1000"])
            sent.append(time.monotonic())
            time.sleep(gap)  # the pauses are the input itself

    sender = threading.Thread(target=send)
    sender.start()
    seen = []  # when the count first reached 1, 2, ...

    def all_seen():
        counted = zeb.activity()["tasten_tag"] - before
        now = time.monotonic()
        while len(seen) < counted:
            seen.append(now)
        return counted >= len(SLOW_GAPS_S)

    try:
        wait_for(all_seen, timeout=60, interval=0.05, what=f"{len(SLOW_GAPS_S)} slow keys counted")
    finally:
        sender.join()
    if len(seen) != len(SLOW_GAPS_S):
        raise TestFailure(f"{len(seen)} keys counted, {len(SLOW_GAPS_S)} typed")
    late = [(i + 1, seen[i] - sent[i]) for i in range(len(sent)) if seen[i] - sent[i] > MAX_LATENCY_S]
    if late:
        raise TestFailure(f"keys of a slow stream counted late (key, seconds): {late}")
    worst = max(seen[i] - sent[i] for i in range(len(sent)))
    print(f"ok: a slow stream of {len(sent)} keys, each counted within {worst:.2f} s")


if __name__ == "__main__":
    main_guard(test)
