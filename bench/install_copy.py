"""Copies a 200 MB medium of mixed files through the installer's batch mode
and through cp, in the same run, and prints both throughputs and their ratio.

  python3 bench/install_copy.py [--install build/bin/install] [--mb 200] [--runs 3]

The medium (files of many sizes: text, program-like runs, noise) and the
script with its checksums are made in a temporary folder; each tool copies it
into a fresh folder of its own, alternately, and the medians are compared.
Figures only: nothing here fails.
"""

import argparse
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


def timed(argv, cwd=None):
    start = time.perf_counter()
    subprocess.run(argv, cwd=cwd, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--install", default=str(ROOT / "build" / "bin" / "install"))
    ap.add_argument("--mb", type=int, default=200)
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    # The installer runs in the medium's folder: a relative path must not
    # be looked up from there.
    args.install = str(Path(args.install).resolve())

    with tempfile.TemporaryDirectory(prefix="zebcopy-") as tmp:
        tmp = Path(tmp)
        medium, laufwerk_c = tmp / "medium", tmp / "c"
        medium.mkdir()
        laufwerk_c.mkdir()
        count, total = make_medium(medium, args.mb * 1000 * 1000)
        files = sorted(str(p) for p in medium.iterdir() if p.name != "Install.inf")
        print(f"medium: {count} files, {total / 1e6:.1f} MB")

        times = {"install": [], "cp": []}
        for run in range(args.runs):
            for tool in ("cp", "install"):
                target = laufwerk_c / "ZIEL"
                shutil.rmtree(target, ignore_errors=True)
                if tool == "cp":
                    target.mkdir()
                    times["cp"].append(timed(["cp", *files, str(target)]))
                else:
                    # A fresh transcript, as the target folder is fresh:
                    # truncating the last run's one makes ext4 flush it.
                    transcript = tmp / "transcript.jsonl"
                    transcript.unlink(missing_ok=True)
                    times["install"].append(timed(
                        [args.install, "--batch", "--medium", str(medium), "--drive", f"A={medium}",
                         "--drive", f"C={laufwerk_c}", "--dest", "C:\\ZIEL\\",
                         "--transcript", str(transcript)], cwd=medium))
                    if '"successful"' not in transcript.read_text():
                        print("the installer's run was not successful:")
                        print(transcript.read_text()[-2000:])
                        return
                copied = sum(f.stat().st_size for f in target.iterdir() if f.is_file())
                if copied != total:
                    print(f"{tool} copied {copied} of {total} bytes")
        for tool, t in times.items():
            m = statistics.median(t)
            print(f"{tool:8s} median {m:.3f} s  {total / 1e6 / m:8.1f} MB/s  (runs: "
                  + ", ".join(f"{x:.3f}" for x in t) + ")")
        ratio = statistics.median(times["cp"]) / statistics.median(times["install"])
        print(f"copy throughput, install / cp: {ratio:.2f} (goal >= 0.90)")


if __name__ == "__main__":
    main()
