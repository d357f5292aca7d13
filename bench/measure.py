"""Prints what ZEB_LOHA costs next to a bare Qt 6 program, side by side.

  python3 bench/measure.py idle [--seconds 60] [--runs 5] [--no-history]   wake-ups, CPU and memory while idle
  python3 bench/measure.py ticks [--seconds 20]                  instructions and code pages of an idle tick (valgrind)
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
import random
import re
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


def session_with_program(tmp, history):
    """A private Xvfb without a window manager and a copy of ZEB_LOHA for
    it, on a year of history unless none is wanted."""
    session = XSession(tmp, window_manager=False)
    install = ZebInstall(default_build_bin(), tmp, SETTINGS)
    if history:
        year_of_history(tmp)
    return session, install


def history_line(history):
    return "ZEB_LOHA on a year of history" if history else "ZEB_LOHA without a history file"


def idle_round(seconds, history, seed):
    """One round: every program started afresh, in an order of the round's
    own, on one X server of the round's own, measured over the same seconds."""
    bare = str(default_build_bin() / "bench_bare_qt")
    with tempfile.TemporaryDirectory(prefix="zeb-idle-") as tmp:
        session, install = session_with_program(tmp, history)
        commands = {name: command for name, command in (
            ("bare Qt 6 (1 s timer)", [bare]),
            ("bare + text", [bare, "--text"]),
            (CONTROL, [bare, "--text"]),
            ("ZEB_LOHA (monitor on)", [str(install.exe)]))}
        order = list(commands)
        random.Random(seed).shuffle(order)
        programs = {name: subprocess.Popen(commands[name], env=session.env) for name in order}
        try:
            time.sleep(5)  # let all finish starting before the window opens
            before = {n: (wakeups(p.pid), cpu_ns(p.pid), tids(p.pid)) for n, p in programs.items()}
            time.sleep(seconds)
            rows = {}
            for name, proc in programs.items():
                w0, c0, t0 = before[name]
                t1 = tids(proc.pid)
                # The sums cover the threads alive at both ends; one that
                # ended meanwhile would take its CPU with it.
                if t0 - t1:
                    print(f"{name}: {len(t0 - t1)} thread(s) ended during the window; their CPU is missing")
                rows[name] = ((wakeups(proc.pid) - w0) / seconds, (cpu_ns(proc.pid) - c0) / seconds / 1e3,
                              rss_mb(proc.pid), process_rss_mb(proc.pid), len(t1))
        finally:
            for proc in programs.values():
                proc.kill()
                proc.wait()
            session.close()
    return rows


CONTROL = "bare + text, again"


def idle(seconds, history, runs):
    """The CPU a program needs for an idle wake-up is a few tens of
    microseconds, and which of several programs woken in the same moment
    pays for waking the processor differs from round to round: two copies
    of one program differ by up to a quarter in a single round. So each
    round starts everything afresh in another order, the medians over the
    rounds are compared, and a second copy of the reference shows what is
    left of that noise."""
    rounds = [idle_round(seconds, history, seed) for seed in range(runs)]
    names = list(rounds[0])
    print(f"idle, {runs} round(s) of {seconds} s, all programs side by side on one Xvfb in a new order each round "
          f"(each program with its child processes and all their threads); {history_line(history)}")
    print(f"{'program (median of the rounds)':<32} {'wake-ups/s':>11} {'CPU µs/s':>10} {'RSS MB':>8} "
          f"{'process MB':>11} {'threads':>8}")
    order = ["bare Qt 6 (1 s timer)", "bare + text", CONTROL, "ZEB_LOHA (monitor on)"]
    for name in order:
        columns = list(zip(*(r[name] for r in rounds)))
        w, c, r, own, n = (statistics.median(col) for col in columns)
        print(f"{name:<32} {w:>11.2f} {c:>10.1f} {r:>8.1f} {own:>11.1f} {n:>8.0f}")

    def ratios(name, column):
        return [r[name][column] / max(r["bare + text"][column], 1e-9) for r in rounds]

    zeb, control = ratios("ZEB_LOHA (monitor on)", 1), ratios(CONTROL, 1)
    print("CPU against bare + text, round by round: ZEB_LOHA " + " ".join(f"{x:.2f}" for x in zeb)
          + "; the second copy " + " ".join(f"{x:.2f}" for x in control))
    print("RSS of the process against bare + text, round by round (MB): "
          + " ".join(f"{r['ZEB_LOHA (monitor on)'][3] - r['bare + text'][3]:+.1f}" for r in rounds)
          + "; the second copy " + " ".join(f"{r[CONTROL][3] - r['bare + text'][3]:+.1f}" for r in rounds))
    own = statistics.median(r["ZEB_LOHA (monitor on)"][3] - r["bare + text"][3] for r in rounds)
    tree = statistics.median(r["ZEB_LOHA (monitor on)"][2] - r["bare + text"][2] for r in rounds)
    print(f"ZEB_LOHA against bare + text (medians): wake-ups "
          f"{statistics.median(ratios('ZEB_LOHA (monitor on)', 0)):.2f}, CPU {statistics.median(zeb):.2f} "
          f"(the second copy of bare + text {statistics.median(control):.2f}), RSS of the process {own:+.1f} MB "
          f"(with its children {tree:+.1f} MB)")
    floor = [r["ZEB_LOHA (monitor on)"][1] / max(r["bare Qt 6 (1 s timer)"][1], 1e-9) for r in rounds]
    print(f"against the floor: ZEB_LOHA CPU {statistics.median(floor):.2f}, RSS "
          f"{statistics.median(r['ZEB_LOHA (monitor on)'][2] - r['bare Qt 6 (1 s timer)'][2] for r in rounds):+.1f} MB")


def code_pages(profile):
    """Instructions and distinct 4 KiB code pages of a callgrind profile
    written with --dump-instr=yes, by object file."""
    names, current, address, total = {}, None, 0, 0
    pages = {}
    for line in Path(profile).read_text().splitlines():
        if line.startswith(("summary:", "totals:")):
            total = int(line.split()[1])
            continue
        named = re.match(r"^c?ob=\((\d+)\)(?: (.*))?$", line)
        if named:
            if named.group(2):
                names[named.group(1)] = Path(named.group(2)).name
            if line.startswith("ob="):
                current = names[named.group(1)]
            continue
        if not line or line[0] not in "0123456789+-*" or current is None:
            continue
        fields = line.split()
        token = fields[0]
        if token.startswith("0x"):
            address = int(token, 16)
        elif token[0] in "+-":
            step = int(token[1:], 16) if token[1:].startswith("0x") else int(token[1:])
            address += step if token[0] == "+" else -step
        elif token != "*":
            continue
        pages.setdefault(current, set()).add(address >> 12)
    return total, {name: len(found) for name, found in pages.items()}


def ticks(seconds, history):
    """User-space work of an idle second, free of the noise of the wall
    clock: instructions and distinct code pages per timer tick, counted by
    callgrind over the same seconds for each program."""
    if not shutil.which("valgrind"):
        raise SystemExit("valgrind fehlt (apt-get install valgrind)")
    bare = str(default_build_bin() / "bench_bare_qt")
    with tempfile.TemporaryDirectory(prefix="zeb-ticks-") as tmp:
        session, install = session_with_program(tmp, history)
        programs = {}
        for name, command in (("bare + text", [bare, "--text"]), ("ZEB_LOHA (monitor on)", [str(install.exe)])):
            out = Path(tmp) / f"callgrind-{len(programs)}.out"
            programs[name] = (subprocess.Popen(
                ["valgrind", "--tool=callgrind", "--instr-atstart=no", "--dump-instr=yes",
                 f"--callgrind-out-file={out}", *command], env=session.env, stderr=subprocess.DEVNULL), out)
        try:
            time.sleep(25)  # start-up under valgrind takes its time
            for proc, _ in programs.values():
                subprocess.run(["callgrind_control", "-i", "on", str(proc.pid)], capture_output=True)
            time.sleep(seconds)
            for proc, _ in programs.values():
                subprocess.run(["callgrind_control", "-d", str(proc.pid)], capture_output=True)
            dumps = {name: Path(str(out) + ".1") for name, (_, out) in programs.items()}
            wait_until = time.monotonic() + 30
            while not all(d.exists() for d in dumps.values()) and time.monotonic() < wait_until:
                time.sleep(0.2)
        finally:
            for proc, _ in programs.values():
                proc.kill()
                proc.wait()
            session.close()
        results = {name: code_pages(dump) for name, dump in dumps.items()}
    print(f"user-space work of an idle tick (callgrind over {seconds} s, a tick a second); {history_line(history)}")
    print(f"{'program':<24} {'instructions/tick':>18} {'code pages':>11}")
    for name, (instructions, by_object) in results.items():
        print(f"{name:<24} {instructions / seconds:>18.0f} {sum(by_object.values()):>11}")
    for name, (_, by_object) in results.items():
        print(f"{name}: " + ", ".join(f"{obj} {n}" for obj, n in sorted(by_object.items(), key=lambda kv: -kv[1])))


def startup(runs, history):
    mapwait = default_build_bin() / "bench_mapwait"
    bare = default_build_bin() / "bench_bare_qt"
    times = {"bare Qt 6": [], "bare + text": [], "ZEB_LOHA": []}
    with tempfile.TemporaryDirectory(prefix="zeb-start-") as tmp:
        session, install = session_with_program(tmp, history)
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
    parser.add_argument("what", choices=["idle", "startup", "ticks"])
    parser.add_argument("--seconds", type=int, help="idle (60) or ticks (20): the seconds measured")
    parser.add_argument("--runs", type=int, help="start-up runs (9) or idle rounds (5)")
    parser.add_argument("--no-history", action="store_true", help="start ZEB_LOHA without a history file")
    args = parser.parse_args()
    if args.what == "idle":
        idle(args.seconds or 60, not args.no_history, args.runs or 5)
    elif args.what == "ticks":
        ticks(args.seconds or 20, not args.no_history)
    else:
        startup(args.runs or 9, not args.no_history)

if __name__ == "__main__":
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb fehlt")
    main()
