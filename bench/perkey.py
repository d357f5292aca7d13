"""CPU and wake-ups per key: ZEB_LOHA beside the floor (a bare Qt 6 window
with a one-second timer) and, where it is installed, a peer break reminder
that counts keys (workrave, started on a session bus of its own).

  python3 bench/perkey.py [--rounds 2] [--typing 300] [--ten-ms 3000] [--burst 50000]

Three paces: keys 100 ms apart (typing, the case users live in), 10 ms
apart, and a burst as fast as the server takes them. Each program runs on
an X server of its own, all at the same time; the same XTest taps go to an
xmessage holding the focus on every server at once. What a program costs is
that of its whole process tree (ZEB_LOHA with its input reader), every
thread, also those that ended meanwhile: each thread's scheduler clock and
context switches (voluntary and involuntary, each one a wake-up or a
preemption) are sampled every 50 ms, and a thread counts with what it had
when last seen. Before each pace the programs are measured as long again
without input, and that idle cost is taken off. ZEB_LOHA's count is read
from its activity line (SIGUSR1) afterwards and must be exact.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent))
from measure import processes  # noqa: E402
from zebharness import TestFailure, XSession, ZebInstall, ZebProcess, default_build_bin, ini, wait_for  # noqa: E402

SETTINGS = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "StandBy": "-"},
               Grenzen={"MaxKeys": 0, "MaxKeysStunde": 0, "MaxKeysTag": 0,
                        "MaxKlicks": 0, "MaxKlicksStunde": 0, "MaxKlicksTag": 0},
               Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
PEER = "workrave"
# Longer than the reader holds input back, so the last report is in.
SETTLE_S = 1.5
SAMPLE_S = 0.05


def thread_figures(pid, tid):
    """(CPU ns, context switches) of one thread, None once it is gone."""
    base = Path(f"/proc/{pid}/task/{tid}")
    try:
        cpu = int((base / "schedstat").read_text().split()[0])
        switches = 0
        for line in (base / "status").read_text().splitlines():
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                switches += int(line.split()[1])
        return cpu, switches
    except (OSError, ValueError, IndexError):
        return None


class TreeMeter:
    """Samples every thread of a process tree until stopped; a thread born
    meanwhile counts from zero, one that ended with what it had last."""

    def __init__(self, root_pid):
        self.root = root_pid
        self.first = {}
        self.last = {}
        self.born = set()
        self.running = True
        self.sample(initial=True)
        self.thread = threading.Thread(target=self.loop, daemon=True)
        self.thread.start()

    def sample(self, initial=False):
        for pid in processes(self.root):
            try:
                tids = [int(t.name) for t in Path(f"/proc/{pid}/task").iterdir()]
            except OSError:
                continue
            for tid in tids:
                figures = thread_figures(pid, tid)
                if figures is None:
                    continue
                if tid not in self.first:
                    self.first[tid] = figures if initial else (0, 0)
                    if not initial:
                        self.born.add(tid)
                self.last[tid] = figures

    def loop(self):
        while self.running:
            time.sleep(SAMPLE_S)
            self.sample()

    def stop(self):
        self.running = False
        self.thread.join()
        self.sample()
        cpu = sum(self.last[t][0] - self.first[t][0] for t in self.last)
        switches = sum(self.last[t][1] - self.first[t][1] for t in self.last)
        return cpu, switches, len(self.born)


class Side:
    """One program on its own X server, with an xmessage holding the focus."""

    def __init__(self, name, workdir):
        self.name = name
        self.session = XSession(workdir, window_manager=False, size="1024x768x24")
        self.zeb = None
        self.proc = None
        self.pid = None
        self.target = None
        self.own_group = False

    def start_zeb(self):
        install = ZebInstall(default_build_bin(), self.session.workdir, SETTINGS)
        self.zeb = ZebProcess(self.session, install)
        self.proc = self.zeb.proc
        self.pid = self.proc.pid
        self.session.wait_window("^Z\\.E\\.B\\. - Lockerhand$")

    def start_bare(self, program):
        self.proc = subprocess.Popen([str(program)], env=self.session.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = self.proc.pid
        self.session.wait_window("^bare$")

    def start_peer(self, program):
        # It wants a session bus; its own, in a process group of its own so
        # that the bus goes with it.
        self.proc = subprocess.Popen(["dbus-run-session", "--", program], env=self.session.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        self.own_group = True

        def peer_pid():
            for pid in processes(self.proc.pid):
                try:
                    if Path(f"/proc/{pid}/comm").read_text().strip() == PEER:
                        return pid
                except OSError:
                    pass
            return None

        self.pid = wait_for(peer_pid, timeout=30, what=f"{PEER} to start")
        time.sleep(5)  # it has no window to wait for; let it settle

    def focus_other_window(self):
        self.target = subprocess.Popen(["xmessage", "-geometry", "300x100+600+400", "Hier wird getippt"],
                                       env=self.session.env)
        wid = self.session.wait_window("^xmessage$")
        self.session.run(["xdotool", "windowfocus", "--sync", wid])

    def keys_counted(self):
        return self.zeb.activity()["tasten_tag"] if self.zeb else None

    def close(self):
        if self.target and self.target.poll() is None:
            self.target.kill()
            self.target.wait()
        if self.zeb:
            self.zeb.stop()
        elif self.proc and self.proc.poll() is None:
            if self.own_group:
                os.killpg(self.proc.pid, signal.SIGKILL)
            else:
                self.proc.kill()
            self.proc.wait()
        self.session.close()


def measure(sides, seconds=None, senders=None):
    """(seconds, {name: (CPU ns, switches, threads born)}) over a quiet spell of
    seconds, or over the senders' run and the settling after it."""
    meters = {s.name: TreeMeter(s.pid) for s in sides}
    start = time.monotonic()
    if senders is None:
        time.sleep(seconds)
    else:
        procs = [subprocess.Popen(argv, env=s.session.env) for s, argv in zip(sides, senders)]
        for proc in procs:
            if proc.wait(900) != 0:
                raise SystemExit("inputhook_burst failed")
        time.sleep(SETTLE_S)
    elapsed = time.monotonic() - start
    return elapsed, {name: meter.stop() for name, meter in meters.items()}


def one_round(sides, keys, gap_us, burst):
    zeb = sides[0]
    # A first tap where none came for a while makes the server switch the
    # core keyboard to the test device and tell every client of the map;
    # that is paid before the measuring starts.
    for side in sides:
        subprocess.run([str(burst), "keys", "1", "1000"], env=side.session.env, check=True)
    time.sleep(SETTLE_S)
    before_count = zeb.keys_counted()
    expected = keys * gap_us / 1e6 + SETTLE_S + 1.0
    idle_s, idle = measure(sides, seconds=max(expected, 5.0))
    argv = [str(burst), "keys", str(keys)] + ([str(gap_us)] if gap_us else [])
    busy_s, busy = measure(sides, senders=[argv] * len(sides))

    def complete():
        return zeb.keys_counted() - before_count >= keys

    try:
        wait_for(complete, timeout=30, interval=0.5, what=f"{keys} keys counted")
    except TestFailure:
        pass
    counted = zeb.keys_counted() - before_count
    per_key = {}
    for name in busy:
        cpu, switches, born = busy[name]
        idle_cpu, idle_switches, _ = idle[name]
        scale = busy_s / idle_s
        per_key[name] = ((cpu - idle_cpu * scale) / 1e3 / keys, (switches - idle_switches * scale) / keys, born,
                         idle_switches / idle_s)
    return busy_s, counted, per_key


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--typing", type=int, default=300, help="keys 100 ms apart")
    parser.add_argument("--ten-ms", type=int, default=3000, help="keys 10 ms apart")
    parser.add_argument("--burst", type=int, default=50000, help="keys as fast as the server takes them")
    args = parser.parse_args()
    bin_dir = default_build_bin()
    burst = bin_dir / "inputhook_burst"
    peer = shutil.which(PEER)
    results = {}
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
                    side.start_peer(peer)
                else:
                    side.start_bare(bin_dir / "bench_bare_qt")
            for side in sides:
                side.focus_other_window()
            for label, keys, gap in (("100 ms apart", args.typing, 100000), ("10 ms apart", args.ten_ms, 10000),
                                     ("burst", args.burst, 0)):
                if keys <= 0:
                    continue
                rows = []
                for _ in range(args.rounds):
                    sent, counted, per_key = one_round(sides, keys, gap, burst)
                    if counted != keys:
                        raise SystemExit(f"{label}: ZEB_LOHA counted {counted} of {keys} keys")
                    rows.append((sent, per_key))
                results[label] = (keys, rows)
        finally:
            for side in sides:
                side.close()
    if not peer:
        print(f"{PEER} is not installed here: only ZEB_LOHA and the floor were measured")
    for label, (keys, rows) in results.items():
        print(f"\n{label}: {keys} keys, {len(rows)} rounds, {statistics.median(r[0] for r in rows):.1f} s each "
              f"with {SETTLE_S} s settling; every key counted by ZEB_LOHA; idle taken off")
        print(f"{'program':<30} {'CPU us/key':>11} {'(min..max)':>16} {'wake-ups/key':>13} {'(min..max)':>14} "
              f"{'idle wake-ups/s':>16} {'threads born':>13}")
        medians = {}
        for name in rows[0][1]:
            cpu = [r[1][name][0] for r in rows]
            wakes = [r[1][name][1] for r in rows]
            born = max(r[1][name][2] for r in rows)
            idle_rate = statistics.median(r[1][name][3] for r in rows)
            medians[name] = (statistics.median(cpu), statistics.median(wakes))
            print(f"{name:<30} {medians[name][0]:>11.2f} {f'({min(cpu):.2f}..{max(cpu):.2f})':>16} "
                  f"{medians[name][1]:>13.3f} {f'({min(wakes):.3f}..{max(wakes):.3f})':>14} "
                  f"{idle_rate:>16.2f} {born:>13}")
        if PEER in medians:
            zeb, other = medians["ZEB_LOHA"], medians[PEER]
            print(f"ratio ZEB_LOHA / {PEER}: CPU {zeb[0] / max(other[0], 1e-9):.2f}, "
                  f"wake-ups {zeb[1] / max(other[1], 1e-9):.2f}")


if __name__ == "__main__":
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb fehlt")
    main()
