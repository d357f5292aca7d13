"""The input hook library on a private X server, fed by synthetic input.

A small client registers a window, installs the hooks and counts messages
per input kind; this driver sends taps, holds, clicks and bursts and checks
the counts row by row. Usage: inputhook_e2e.py <bin dir> [record|xinput2]
"""

import os
import signal
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from hookclient import hook_session  # noqa: E402
from zebharness import TestFailure, main_guard, wait_for  # noqa: E402

BIN = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(os.environ.get("ZEB_BIN", "."))
BACKEND = sys.argv[2] if len(sys.argv) > 2 else "xinput2"


def pointer_map(session):
    """Physical button -> logical button, as xmodmap -pp lists it."""
    mapping = {}
    for line in session.run(["xmodmap", "-pp"]).stdout.splitlines():
        fields = line.split()
        if len(fields) == 2 and all(f.isdigit() for f in fields):
            mapping[int(fields[0])] = int(fields[1])
    return mapping


def plus(base, **delta):
    result = dict(base)
    for key, value in delta.items():
        result[key] += value
    return result


def test():
    with hook_session("inputhook-e2e-", BIN, BACKEND) as (session, start_client):
        session.run(["xset", "r", "rate", "250", "30"])
        client = start_client()
        xdo = lambda *args: session.run(["xdotool", *args])  # noqa: E731
        burst = lambda *args: session.run([str(BIN / "inputhook_burst"), *args])  # noqa: E731

        def hold_band(shortest, longest):
            # Delay 250 ms, then 30 repeats a second, plus the press itself;
            # the bounds come from how long the key was surely and at most held.
            # RECORD sees the server's repeats; XInput2 works them out.
            low = 1 + max(0, int((shortest - 0.25) * 30) - 2)
            high = 1 + int((longest - 0.25) * 30) + 4
            return low, high

        rows = [
            ("three taps count three",
             lambda: xdo("key", "a", "b", "c"), lambda c: plus(c, taste=3)),
            ("modifier keys count like any key",
             lambda: xdo("key", "shift", "ctrl", "alt"), lambda c: plus(c, taste=3)),
            ("left click counts left", lambda: xdo("click", "1"), lambda c: plus(c, links=1)),
            ("right click counts right", lambda: xdo("click", "3"), lambda c: plus(c, rechts=1)),
            ("double click counts two lefts",
             lambda: xdo("click", "--repeat", "2", "--delay", "80", "1"), lambda c: plus(c, links=2)),
            ("middle click and wheel steps count nothing",
             lambda: xdo("click", "2", "click", "4", "click", "5", "click", "6", "click", "7"),
             lambda c: c),
            ("pointer moves count nothing",
             lambda: xdo("mousemove", "10", "10", "mousemove", "500", "400"), lambda c: c),
        ]
        for name, act, expect in rows:
            before = client.settled_counts()
            act()
            want = expect(before)
            got = client.settled_counts(want)
            if got != want:
                raise TestFailure(f"{name}: counts {got}, expected {want}")
            print(f"ok: {name}")

        # Hooks removed and installed again: one reader, each tap once.
        before = client.settled_counts()
        if client.ask("rehook") != ["rehook", "ok"]:
            raise TestFailure("SETTHEHOOK after UNSETTHEHOOK was refused")
        xdo("key", "a", "b")
        xdo("click", "1")
        want = plus(before, taste=2, links=1)
        got = client.settled_counts(want)
        if got != want:
            raise TestFailure(f"after re-installing the hooks: counts {got}, expected {want}")
        print("ok: hooks installed again count each tap once")

        # A held key: the press plus auto-repeats, within a band.
        before = client.settled_counts()
        t0 = time.monotonic()
        xdo("keydown", "b")
        t1 = time.monotonic()
        time.sleep(1.0)  # the length of the hold is the input itself
        t2 = time.monotonic()
        xdo("keyup", "b")
        t3 = time.monotonic()
        got = client.settled_counts()
        low, high = hold_band(t2 - t1, t3 - t0)
        held = got["taste"] - before["taste"]
        if not low <= held <= high or plus(got, taste=-held) != before:
            raise TestFailure(f"key held {t2 - t1:.2f}..{t3 - t0:.2f} s: {held} keystrokes, "
                              f"expected {low}..{high}")
        print(f"ok: key held {t2 - t1:.2f}..{t3 - t0:.2f} s counts {held} ({low}..{high})")

        # Left-handed mouse: the physical left button is the user's right.
        session.run(["xmodmap", "-e", "pointer = 3 2 1"])
        wait_for(lambda: pointer_map(session).get(1) == 3, what="the swapped pointer mapping")
        before = client.settled_counts()
        burst("buttons", "1", "1")
        burst("buttons", "2", "3")
        want = plus(before, rechts=1, links=2)
        got = client.settled_counts(want)
        if got != want:
            raise TestFailure(f"swapped buttons: counts {got}, expected {want}")
        session.run(["xmodmap", "-e", "pointer = 1 2 3"])
        print("ok: swapped buttons count the user's left and right")

        # Bursts: every tap arrives exactly once, also while the loop is busy.
        before = client.settled_counts()
        burst("keys", "5000")
        want = plus(before, taste=5000)
        got = client.settled_counts(want, timeout=60)
        if got != want:
            raise TestFailure(f"5000-key burst: counts {got}, expected {want}")
        print("ok: a 5000-key burst counts 5000")

        before = client.settled_counts()
        client.proc.stdin.write("busy 1500\n")
        client.proc.stdin.flush()
        burst("keys", "5000")
        burst("buttons", "300", "1")
        if client.proc.stdout.readline().strip() != "busy done":
            raise TestFailure("client did not come back from its busy spell")
        want = plus(before, taste=5000, links=300)
        got = client.settled_counts(want, timeout=60)
        if got != want:
            raise TestFailure(f"burst during a busy main loop: counts {got}, expected {want}")
        print("ok: a burst while the main loop is busy is counted in full")

        # The reader itself slow to wake (stopped here) through a long burst:
        # the server keeps what the reader has not read, and all of it counts.
        before = client.settled_counts()
        reader = client.reader_pid()
        os.kill(reader, signal.SIGSTOP)
        try:
            burst("flood", "50000")
            time.sleep(1.0)  # the length of the stop is the input itself
        finally:
            os.kill(reader, signal.SIGCONT)
        want = plus(before, taste=50000)
        got = client.settled_counts(want, timeout=60)
        if got != want:
            raise TestFailure(f"50000-key burst while the reader stood still: counts {got}, expected {want}")
        print("ok: a long burst while the reader is slow to wake is counted in full")
        client.quit()


if __name__ == "__main__":
    main_guard(test)
