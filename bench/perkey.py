"""CPU per key: ZEB_LOHA next to the floor (a bare Qt 6 window with a one-second
timer) and, where it is installed, a peer break reminder that counts keys.

  python3 bench/perkey.py [--rounds 3] [--typing 5000] [--gap-us 1000] [--burst 50000]

Each program runs on an X server of its own, all at the same time; the same
keys (XTest taps, at typing speed and then at full speed) go to another
window (an xmessage holding the focus) on every server at once. The CPU of
each program is that of its whole process tree (threads and the input
reader), from the first key until ZEB_LOHA has counted the last one and a
short settling time has passed. ZEB_LOHA's count is read from its activity
line (SIGUSR1) and must be exact.
"""

import argparse
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from measure import cpu_ns  # noqa: E402
from zebharness import TestFailure, XSession, ZebInstall, ZebProcess, default_build_bin, ini, wait_for  # noqa: E402

SETTINGS = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "StandBy": "-"},
               Grenzen={"MaxKeys": 0, "MaxKeysStunde": 0, "MaxKeysTag": 0,
                        "MaxKlicks": 0, "MaxKlicksStunde": 0, "MaxKlicksTag": 0},
               Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
PEER = "workrave"
SETTLE_S = 1.0


class Side:
    """One program on its own X server, with an xmessage holding the focus."""

    def __init__(self, name, workdir):
        self.name = name
        self.session = XSession(workdir, window_manager=False, size="1024x768x24")
        self.zeb = None
        self.proc = None
        self.target = None

    def start_zeb(self):
        install = ZebInstall(default_build_bin(), self.session.workdir, SETTINGS)
        self.zeb = ZebProcess(self.session, install)
        self.proc = self.zeb.proc
        self.session.wait_window("^Z\\.E\\.B\\. - Lockerhand$")

    def start(self, argv, title):
        self.proc = subprocess.Popen(argv, env=self.session.env, cwd=self.session.workdir,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if title:
            self.session.wait_window(title, timeout=60)

    def focus_other_window(self):
        self.target = subprocess.Popen(["xmessage", "-geometry", "300x100+600+400", "Hier wird getippt"],
                                       env=self.session.env)
        wid = self.session.wait_window("^xmessage$")
        self.session.run(["xdotool", "windowfocus", "--sync", wid])

    def keys_counted(self):
        return self.zeb.activity()["tasten_tag"] if self.zeb else None

    def close(self):
        for proc in (self.target, self.proc):
            if proc and proc.poll() is None:
                proc.kill()
                proc.wait()
        if self.zeb:
            self.zeb.stop()
        self.session.close()


def one_round(sides, keys, gap_us, burst):
    zeb = sides[0]
    before_count = zeb.keys_counted()
    time.sleep(0.5)  # the activity question itself is not measured
    before = {s.name: cpu_ns(s.proc.pid) for s in sides}
    start = time.monotonic()
    senders = [subprocess.Popen([str(burst), "keys", str(keys), str(gap_us)], env=s.session.env) for s in sides]
    for sender in senders:
        if sender.wait(600) != 0:
            raise SystemExit("inputhook_burst failed")
    sent = time.monotonic() - start
    # ZEB_LOHA is asked only after the count should be complete, so its
    # answer is not part of the measured CPU.
    time.sleep(SETTLE_S)
    after = {s.name: cpu_ns(s.proc.pid) for s in sides}
    last = [0]

    def complete():
        last[0] = zeb.keys_counted() - before_count
        return last[0] >= keys

    try:
        wait_for(complete, timeout=30, interval=0.5, what=f"{keys} keys counted")
    except TestFailure:
        pass
    return sent, last[0], {name: (after[name] - before[name]) / 1e3 / keys for name in before}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--typing", type=int, default=5000, help="keys at typing speed")
    parser.add_argument("--gap-us", type=int, default=1000, help="gap between keys at typing speed")
    parser.add_argument("--burst", type=int, default=50000, help="keys at full speed")
    args = parser.parse_args()
    bin_dir = default_build_bin()
    burst = bin_dir / "inputhook_burst"
    peer = shutil.which(PEER)
    with tempfile.TemporaryDirectory(prefix="zeb-perkey-") as tmp:
        sides = []
        try:
            for name in ["ZEB_LOHA", "floor (bare Qt 6, 1 s timer)"] + ([PEER] if peer else []):
                folder = Path(tmp) / str(len(sides))
                folder.mkdir()
                side = Side(name, folder)
                sides.append(side)
                if name == "ZEB_LOHA":
                    side.start_zeb()
                elif name == PEER:
                    side.start([peer], None)
                else:
                    side.start([str(bin_dir / "bench_bare_qt")], "^bare$")
            if peer:
                time.sleep(5)  # it has no window to wait for; let it settle
            for side in sides:
                side.focus_other_window()
            results = {}
            for label, keys, gap in (("typing", args.typing, args.gap_us), ("full speed", args.burst, 0)):
                if keys <= 0:
                    continue
                rows = []
                for _ in range(args.rounds):
                    sent, counted, per_key = one_round(sides, keys, gap, burst)
                    if counted != keys:
                        raise SystemExit(f"{label}: ZEB_LOHA counted {counted} of {keys} keys")
                    rows.append((sent, per_key))
                results[label] = (keys, gap, rows)
        finally:
            for side in sides:
                side.close()
    if not peer:
        print(f"{PEER} is not installed here: only ZEB_LOHA and the floor were measured")
    for label, (keys, gap, rows) in results.items():
        pace = f"{gap} us apart" if gap else "full speed"
        print(f"\n{label}: {keys} keys {pace}, {len(rows)} rounds, sent in "
              f"{statistics.median(r[0] for r in rows):.2f} s (median); every key counted by ZEB_LOHA")
        print(f"{'program':<32} {'CPU us/key median':>18} {'min':>8} {'max':>8}")
        medians = {}
        for name in rows[0][1]:
            values = [r[1][name] for r in rows]
            medians[name] = statistics.median(values)
            print(f"{name:<32} {medians[name]:>18.2f} {min(values):>8.2f} {max(values):>8.2f}")
        names = list(medians)
        for other in names[1:]:
            print(f"ratio ZEB_LOHA / {other}: {medians['ZEB_LOHA'] / max(medians[other], 1e-9):.2f} "
                  f"(ZEB_LOHA above it by {medians['ZEB_LOHA'] - medians[other]:.2f} us/key)")


if __name__ == "__main__":
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb fehlt")
    main()
