"""Prints what ZEB_LOHA costs next to a bare Qt 6 program, side by side.

  python3 bench/measure.py idle [--seconds 60]   wake-ups, CPU and memory while idle
  python3 bench/measure.py startup [--runs 9]    time until the main window is mapped

All programs run in the same moment on the same private X server, so a
noisy shared machine affects them alike; compare the ratios. The ratio is
taken against the bare window (the floor); the same program with a label and
a button ("bare + text") runs beside it to show what the first font alone
costs, which the floor never pays.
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
from zebharness import XSession, ZebInstall, default_build_bin, ini  # noqa: E402

SETTINGS = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-"})


def processes(pid):
    """pid and every live descendant (ZEB_LOHA's input reader is one)."""
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        try:
            for task in Path(f"/proc/{current}/task").iterdir():
                todo.extend(int(c) for c in (task / "children").read_text().split())
        except OSError:
            pass
    return found


def threads(pid):
    tasks = []
    for member in processes(pid):
        try:
            tasks.extend(Path(f"/proc/{member}/task").iterdir())
        except OSError:
            pass
    return tasks


def wakeups(pid):
    """Context switches of all threads (each one a wake-up or a preemption)."""
    total = 0
    for task in threads(pid):
        for line in (task / "status").read_text().splitlines():
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split()[1])
    return total


def cpu_ns(pid):
    """CPU of the process tree in nanoseconds (all threads, scheduler clock);
    a thread that ended meanwhile counts no more."""
    total = 0
    for task in threads(pid):
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except OSError:
            pass
    return total


def rss_mb(pid):
    """Resident memory of the process tree."""
    total = 0
    for member in processes(pid):
        for line in Path(f"/proc/{member}/status").read_text().splitlines():
            if line.startswith("VmRSS"):
                total += int(line.split()[1])
    return total / 1024.0


def idle(seconds):
    with tempfile.TemporaryDirectory(prefix="zeb-idle-") as tmp:
        session = XSession(tmp, window_manager=False)
        install = ZebInstall(default_build_bin(), tmp, SETTINGS)
        programs = {
            "bare Qt 6 (1 s timer)": subprocess.Popen([str(default_build_bin() / "bench_bare_qt")], env=session.env),
            "bare + text": subprocess.Popen([str(default_build_bin() / "bench_bare_qt"), "--text"], env=session.env),
            "ZEB_LOHA (monitor on)": subprocess.Popen([str(install.exe)], env=session.env),
        }
        try:
            time.sleep(5)  # let both finish starting before the window opens
            before = {n: (wakeups(p.pid), cpu_ns(p.pid)) for n, p in programs.items()}
            time.sleep(seconds)
            rows = []
            for name, proc in programs.items():
                w0, c0 = before[name]
                rows.append((name, (wakeups(proc.pid) - w0) / seconds,
                             (cpu_ns(proc.pid) - c0) / seconds / 1e3, rss_mb(proc.pid)))
        finally:
            for proc in programs.values():
                proc.kill()
                proc.wait()
            session.close()
    print(f"idle over {seconds} s, side by side on one Xvfb (each program with its child processes)")
    print(f"{'program':<24} {'wake-ups/s':>11} {'CPU µs/s':>10} {'RSS MB':>8}")
    for name, w, c, r in rows:
        print(f"{name:<24} {w:>11.2f} {c:>10.1f} {r:>8.1f}")
    bare, text, zeb = rows
    print(f"ratio ZEB_LOHA / bare: wake-ups {zeb[1] / max(bare[1], 1e-9):.2f}, "
          f"CPU {zeb[2] / max(bare[2], 1e-9):.2f}, RSS {zeb[3] / max(bare[3], 1e-9):.2f} "
          f"(RSS over the floor: ZEB_LOHA {zeb[3] - bare[3]:+.1f} MB, bare + text {text[3] - bare[3]:+.1f} MB)")


def startup(runs):
    mapwait = default_build_bin() / "bench_mapwait"
    bare = default_build_bin() / "bench_bare_qt"
    times = {"bare Qt 6": [], "bare + text": [], "ZEB_LOHA": []}
    with tempfile.TemporaryDirectory(prefix="zeb-start-") as tmp:
        session = XSession(tmp, window_manager=False)
        install = ZebInstall(default_build_bin(), tmp, SETTINGS)
        try:
            for i in range(runs):
                for n, (name, command) in enumerate((("bare Qt 6", [bare]), ("bare + text", [bare, "--text"]),
                                                     ("ZEB_LOHA", [install.exe]))):
                    env = dict(session.env)
                    runtime = Path(tmp) / f"rt-{n}-{i}"
                    runtime.mkdir(mode=0o700)
                    env["XDG_RUNTIME_DIR"] = str(runtime)
                    out = subprocess.run([str(mapwait), *map(str, command)], env=env, capture_output=True,
                                         text=True, timeout=60)
                    if out.returncode != 0:
                        raise SystemExit(f"{name}: {out.stderr.strip()}")
                    times[name].append(float(out.stdout))
        finally:
            session.close()
    print(f"start-up to the mapped main window, median of {runs} runs (ms)")
    for name, values in times.items():
        print(f"{name:<12} median {statistics.median(values):7.1f}   min {min(values):7.1f}   max {max(values):7.1f}")
    floor = statistics.median(times["bare Qt 6"])
    print(f"ratio ZEB_LOHA / bare: {statistics.median(times['ZEB_LOHA']) / floor:.2f} "
          f"(bare + text / bare: {statistics.median(times['bare + text']) / floor:.2f})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["idle", "startup"])
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()
    if args.what == "idle":
        idle(args.seconds)
    else:
        startup(args.runs)


if __name__ == "__main__":
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb fehlt")
    main()
