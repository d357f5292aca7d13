"""Prints what ZEB_LOHA costs next to a bare Qt 6 program, side by side.

  python3 bench/measure.py idle [--seconds 60] [--no-history]   wake-ups, CPU and memory while idle
  python3 bench/measure.py startup [--runs 9] [--no-history]    time until the main window is mapped

All programs run in the same moment on the same private X server, so a
noisy shared machine affects them alike; compare the ratios. The reference
is the bare window with a label and a button ("bare + text"): the least a
window with text costs. The bare window without text (the floor) runs
beside them and shows what the first font alone costs.

ZEB_LOHA starts on the history a user has after a year of office use (400
days of minutes, written by bench_verlauf), unless --no-history.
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


def process_rss_mb(pid):
    """Resident memory of the one process."""
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS"):
            return int(line.split()[1]) / 1024.0
    return 0.0


def rss_mb(pid):
    """Resident memory of the process tree."""
    return sum(process_rss_mb(member) for member in processes(pid))


def tids(pid):
    return {task.name for task in threads(pid)}


def year_of_history(home):
    """The history file of a year's office use in the user's state folder."""
    folder = Path(home) / ".local" / "state" / "zeb-lockerhand"
    folder.mkdir(parents=True, mode=0o700)
    subprocess.run([str(default_build_bin() / "bench_verlauf"), str(folder / "verlauf.sqlite")], check=True,
                   stdout=subprocess.DEVNULL)


def history_line(history):
    return "ZEB_LOHA on a year of history" if history else "ZEB_LOHA without a history file"


def idle(seconds, history):
    with tempfile.TemporaryDirectory(prefix="zeb-idle-") as tmp:
        session = XSession(tmp, window_manager=False)
        install = ZebInstall(default_build_bin(), tmp, SETTINGS)
        if history:
            year_of_history(tmp)
        programs = {
            "bare Qt 6 (1 s timer)": subprocess.Popen([str(default_build_bin() / "bench_bare_qt")], env=session.env),
            "bare + text": subprocess.Popen([str(default_build_bin() / "bench_bare_qt"), "--text"], env=session.env),
            "ZEB_LOHA (monitor on)": subprocess.Popen([str(install.exe)], env=session.env),
        }
        try:
            time.sleep(5)  # let both finish starting before the window opens
            before = {n: (wakeups(p.pid), cpu_ns(p.pid), tids(p.pid)) for n, p in programs.items()}
            time.sleep(seconds)
            rows = []
            for name, proc in programs.items():
                w0, c0, t0 = before[name]
                t1 = tids(proc.pid)
                # The sums cover the threads alive at both ends; one that
                # ended meanwhile would take its CPU with it.
                if t0 - t1:
                    print(f"{name}: {len(t0 - t1)} thread(s) ended during the window; their CPU is missing")
                rows.append((name, (wakeups(proc.pid) - w0) / seconds, (cpu_ns(proc.pid) - c0) / seconds / 1e3,
                             rss_mb(proc.pid), process_rss_mb(proc.pid), len(t1)))
        finally:
            for proc in programs.values():
                proc.kill()
                proc.wait()
            session.close()
    print(f"idle over {seconds} s, side by side on one Xvfb (each program with its child processes and all "
          f"their threads); {history_line(history)}")
    print(f"{'program':<24} {'wake-ups/s':>11} {'CPU µs/s':>10} {'RSS MB':>8} {'process MB':>11} {'threads':>8}")
    for name, w, c, r, own, n in rows:
        print(f"{name:<24} {w:>11.2f} {c:>10.1f} {r:>8.1f} {own:>11.1f} {n:>8}")
    bare, text, zeb = rows
    print(f"ZEB_LOHA against bare + text: wake-ups {zeb[1] / max(text[1], 1e-9):.2f}, "
          f"CPU {zeb[2] / max(text[2], 1e-9):.2f}, RSS of the process {zeb[4] - text[4]:+.1f} MB "
          f"(with its children {zeb[3] - text[3]:+.1f} MB)")
    print(f"against the floor: ZEB_LOHA CPU {zeb[2] / max(bare[2], 1e-9):.2f}, RSS {zeb[3] - bare[3]:+.1f} MB; "
          f"bare + text CPU {text[2] / max(bare[2], 1e-9):.2f}, RSS {text[3] - bare[3]:+.1f} MB")


def startup(runs, history):
    mapwait = default_build_bin() / "bench_mapwait"
    bare = default_build_bin() / "bench_bare_qt"
    times = {"bare Qt 6": [], "bare + text": [], "ZEB_LOHA": []}
    with tempfile.TemporaryDirectory(prefix="zeb-start-") as tmp:
        session = XSession(tmp, window_manager=False)
        install = ZebInstall(default_build_bin(), tmp, SETTINGS)
        if history:
            year_of_history(tmp)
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
    print(f"start-up to the mapped main window, median of {runs} runs (ms); {history_line(history)}")
    for name, values in times.items():
        print(f"{name:<12} median {statistics.median(values):7.1f}   min {min(values):7.1f}   max {max(values):7.1f}")
    medians = {name: statistics.median(values) for name, values in times.items()}
    print(f"ratio ZEB_LOHA / bare + text: {medians['ZEB_LOHA'] / medians['bare + text']:.2f}")
    print(f"against the floor: ZEB_LOHA {medians['ZEB_LOHA'] / medians['bare Qt 6']:.2f}, "
          f"bare + text {medians['bare + text'] / medians['bare Qt 6']:.2f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["idle", "startup"])
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--no-history", action="store_true", help="start ZEB_LOHA without a history file")
    args = parser.parse_args()
    if args.what == "idle":
        idle(args.seconds, not args.no_history)
    else:
        startup(args.runs, not args.no_history)


if __name__ == "__main__":
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb fehlt")
    main()
