"""The installer's COPY beside cp, in the same run, on media made here.

  python3 bench/install_copy.py [--install build/bin/install] [--mb 200] [--runs 3]
  python3 bench/install_copy.py --small 10000 [--small 100000] [--runs 3]

The large medium (files of many sizes: text, program-like runs, noise) is
copied by cp, by cp followed by `sync -f` on the target, and by the
installer, whose run syncs what it wrote before it reports "successful";
throughputs and both ratios are printed. With --small, a medium of that many
files of 1-4 KB is copied by `cp -r` followed by `sync -f` and by the
installer, and the installer's peak resident memory is printed beside the
times. Each tool copies into a fresh folder of its own, alternately; before
every timed copy the file system is synced, so that neither pays for what
the other left dirty. Medians are compared. Figures only: nothing here fails.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
WORDS = [b"Pause ", b"Lockerhand ", b"Bildschirm ", b"Schulter ", b"\r\n", b"und ", b"Augen "]


def content(rng, size):
    kind = rng.randrange(3)
    if kind == 0:
        parts, n = [], 0
        while n < size:
            w = rng.choice(WORDS)
            parts.append(w)
            n += len(w)
        return b"".join(parts)[:size]
    if kind == 1:
        out = bytearray()
        while len(out) < size:
            out += rng.randbytes(rng.randrange(1, 400))
            out += bytes([rng.choice((0, 0xFF))]) * rng.randrange(1, 4000)
        return bytes(out[:size])
    return rng.randbytes(size)


def make_medium(folder, total):
    """Files from 1 KB to 16 MB until total bytes; returns the script lines."""
    rng = random.Random(1992)
    lines = ["#LANGUAGE=0", "SETOVERWRITE"]
    made, i = 0, 0
    while made < total:
        size = min(total - made, int(2 ** rng.uniform(10, 24)))
        data = content(rng, size)
        name = f"F{i:04d}.{rng.choice(['EXE', 'DLL', 'HLP', 'TXT', 'DAT'])}"
        (folder / name).write_bytes(data)
        lines.append(f"Copy={name}[{sum(data) & 0xFFFF:04X}]")
        made += size
        i += 1
    (folder / "Install.inf").write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1252"))
    return i, made


def peak_kb(pid):
    """The high-water mark of the process's resident memory so far (KB)."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def timed(argv, cwd=None):
    """Seconds and peak resident memory (KB) of the command. The peak is
    read from /proc while the command runs: the rusage of a child counts the
    memory of this Python process it was forked from, before its exec."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL)
    peak = 0
    while True:
        pid, status = os.waitpid(proc.pid, os.WNOHANG)
        if pid:
            break
        peak = max(peak, peak_kb(proc.pid))
        time.sleep(0.002)
    elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError(f"{argv[0]} failed")
    return elapsed, peak


def sync(folder):
    subprocess.run(["sync", "-f", str(folder)], check=True)


def install_argv(args, medium, laufwerk_c, transcript):
    return [args.install, "--batch", "--medium", str(medium), "--drive", f"A={medium}",
            "--drive", f"C={laufwerk_c}", "--dest", "C:\\ZIEL\\", "--transcript", str(transcript)]


def run_installer(args, medium, laufwerk_c, tmp, with_transcript=True):
    """Without a transcript, exit status 0 tells "successful"."""
    if not with_transcript:
        sync(tmp)
        return timed(install_argv(args, medium, laufwerk_c, None)[:-2], cwd=medium)
    # A fresh transcript, as the target folder is fresh: truncating the last
    # run's one makes ext4 flush it.
    transcript = tmp / "transcript.jsonl"
    transcript.unlink(missing_ok=True)
    sync(tmp)
    result = timed(install_argv(args, medium, laufwerk_c, transcript), cwd=medium)
    if '"successful"' not in transcript.read_text()[-200:]:
        raise RuntimeError("the installer's run was not successful:\n" + transcript.read_text()[-2000:])
    return result


def fresh(target):
    shutil.rmtree(target, ignore_errors=True)
    target.mkdir()


def large(args, tmp):
    medium, laufwerk_c = tmp / "medium", tmp / "c"
    medium.mkdir()
    laufwerk_c.mkdir()
    count, total = make_medium(medium, args.mb * 1000 * 1000)
    files = sorted(str(p) for p in medium.iterdir() if p.name != "Install.inf")
    print(f"medium: {count} files, {total / 1e6:.1f} MB")

    times = {"cp": [], "cp+sync": [], "install": []}
    target = laufwerk_c / "ZIEL"
    for _ in range(args.runs):
        for tool in times:
            fresh(target)
            if tool == "install":
                target.rmdir()
                times[tool].append(run_installer(args, medium, laufwerk_c, tmp)[0])
            else:
                sync(tmp)
                command = ["cp", *files, str(target)]
                if tool == "cp+sync":
                    command = ["sh", "-c", 'cp "$@" "$0" && sync -f "$0"', str(target), *files]
                times[tool].append(timed(command)[0])
            copied = sum(f.stat().st_size for f in target.iterdir() if f.is_file())
            if copied != total:
                print(f"{tool} copied {copied} of {total} bytes")
    for tool, t in times.items():
        m = statistics.median(t)
        print(f"{tool:8s} median {m:.3f} s  {total / 1e6 / m:8.1f} MB/s  (runs: "
              + ", ".join(f"{x:.3f}" for x in t) + ")")
    install = statistics.median(times["install"])
    print(f"copy throughput, install / cp: {statistics.median(times['cp']) / install:.2f}, "
          f"install / (cp + sync -f): {statistics.median(times['cp+sync']) / install:.2f} (goal >= 0.90)")


def make_small_medium(folder, count, lines_in_all=0):
    """count files copied by a script padded with remarks to lines_in_all."""
    rng = random.Random(2024)
    lines = ["#LANGUAGE=0", "SETOVERWRITE"]
    total = 0
    for i in range(count):
        data = content(rng, rng.randrange(1024, 4097))
        name = f"K{i:06d}.DAT"
        (folder / name).write_bytes(data)
        lines.append(f"Copy={name}[{sum(data) & 0xFFFF:04X}]")
        total += len(data)
    lines += [f"REM={i:06d}.DAT[0000]" for i in range(lines_in_all - len(lines))]
    (folder / "Install.inf").write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1252"))
    return total


def small(args, tmp, count):
    medium, laufwerk_c = tmp / f"klein{count}", tmp / f"c{count}"
    medium.mkdir()
    laufwerk_c.mkdir()
    total = make_small_medium(medium, count)
    print(f"medium: {count} files of 1-4 KB, {total / 1e6:.1f} MB")
    target = laufwerk_c / "ZIEL"
    times = {"cp -r + sync -f": [], "install": [], "install, no transcript": []}
    peaks = []
    for _ in range(args.runs):
        for tool in times:
            shutil.rmtree(target, ignore_errors=True)
            if tool.startswith("install"):
                seconds, peak = run_installer(args, medium, laufwerk_c, tmp, with_transcript=tool == "install")
                peaks.append(peak)
            else:
                target.mkdir()
                sync(tmp)
                seconds, _ = timed(["sh", "-c", 'cp -r "$0"/. "$1" && sync -f "$1"', str(medium), str(target)])
            times[tool].append(seconds)
            copied = sum(1 for f in target.iterdir()) - (1 if (target / "Install.inf").exists() else 0)
            if copied != count:
                print(f"{tool} copied {copied} of {count} files")
    for tool, t in times.items():
        m = statistics.median(t)
        print(f"{tool:22s} median {m:.3f} s  {m / count * 1e6:6.1f} us/file  (runs: "
              + ", ".join(f"{x:.3f}" for x in t) + ")")
    reference = statistics.median(times["cp -r + sync -f"])
    ratio = statistics.median(times["install"]) / reference
    bare = statistics.median(times["install, no transcript"]) / reference
    print(f"{count} small files, install / (cp -r + sync -f): {ratio:.2f}, without a transcript {bare:.2f} "
          "(goal <= 1.20); "
          f"installer's peak resident memory {max(peaks) / 1024:.1f} MB")
    if count > 1000:
        # The script is held whole, as it must be: the same number of lines
        # with a tenth of the copies tells what the files themselves cost.
        few = tmp / f"wenige{count}"
        few.mkdir()
        make_small_medium(few, count // 10, lines_in_all=count + 2)
        shutil.rmtree(target, ignore_errors=True)
        _, peak = run_installer(args, few, laufwerk_c, tmp)
        print(f"  the same script length copying {count // 10} files: peak {peak / 1024:.1f} MB")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--install", default=str(ROOT / "build" / "bin" / "install"))
    ap.add_argument("--mb", type=int, default=200)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--small", type=int, action="append", default=[],
                    help="copy this many files of 1-4 KB instead of the large medium (may be given twice)")
    args = ap.parse_args()
    # The installer runs in the medium's folder: a relative path must not
    # be looked up from there.
    args.install = str(Path(args.install).resolve())

    with tempfile.TemporaryDirectory(prefix="zebcopy-") as tmp:
        tmp = Path(tmp)
        if not args.small:
            large(args, tmp)
        for count in args.small:
            small(args, tmp, count)


if __name__ == "__main__":
    main()
