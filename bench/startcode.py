"""Writes app/startcode.txt: the functions of the program file that run from
its start through the first idle minutes, as the link lays them side by side.

  python3 bench/startcode.py [--seconds 75] [--output app/startcode.txt]

The program runs as bench/measure.py idle starts it (a private Xvfb, the
settings of that measurement, a year of history) under callgrind, which
counts every function that ran; after the given seconds (a minute's turn
included, when the history writes) the count is taken and the program
ended. Only the program file's own functions are listed (the libraries it
loads are linked elsewhere), sorted by name so that a new list differs from
the old one only where the code did. Run it again when the code of the start
or of the idle second has changed much; a function it no longer names is
merely linked where it falls.
"""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent))
from zebharness import XSession, ZebInstall, default_build_bin  # noqa: E402
import measure  # noqa: E402

ROOT = Path(__file__).resolve().parents[1]
NAMED = re.compile(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")


def functions_of(dump, program):
    """Mangled names of the functions callgrind saw run in the object program."""
    objects, functions, current, found = {}, {}, None, set()
    for line in dump.read_text(errors="replace").splitlines():
        m = NAMED.match(line)
        if not m:
            continue
        called, kind, number, name = m.groups()
        table = objects if kind == "ob" else functions
        if name:
            table[number] = name
        if called:
            continue
        if kind == "ob":
            current = objects[number]
        elif current == program:
            # callgrind marks a function's second context with a quote
            found.add(functions[number].split("'")[0])
    return {f for f in found if not f.startswith(("0x", "(below main)"))}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=int, default=75)
    parser.add_argument("--output", type=Path, default=ROOT / "app" / "startcode.txt")
    args = parser.parse_args()
    for tool in ("Xvfb", "valgrind", "callgrind_control"):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} fehlt (valgrind: apt-get install valgrind)")
    with tempfile.TemporaryDirectory(prefix="zeb-startcode-") as tmp:
        session = XSession(tmp, window_manager=False)
        install = ZebInstall(default_build_bin(), tmp, measure.SETTINGS)
        measure.year_of_history(tmp)
        # By process: the input reader's start forks a copy of the program
        # that writes a count of its own before it turns into the reader.
        dump = Path(tmp) / "callgrind.out.%p"
        program = subprocess.Popen(["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={dump}",
                                    str(install.exe)], env=session.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            time.sleep(args.seconds)
            subprocess.run(["callgrind_control", "--dump", str(program.pid)], check=True, stdout=subprocess.DEVNULL)
            # A dump is complete once its last line, the totals, is there.
            dumps = []
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline:
                dumps = [d for d in Path(tmp).glob(f"callgrind.out.{program.pid}.*")
                         if "\ntotals:" in d.read_text(errors="replace")]
                if dumps:
                    break
                time.sleep(0.5)
            if not dumps:
                raise SystemExit("callgrind hat keine Zählung geschrieben")
        finally:
            program.kill()
            program.wait()
            session.close()
        names = functions_of(dumps[0], str(install.exe))
    if not names:
        raise SystemExit("keine Funktion des Programms gezählt")
    args.output.write_text("".join(f"{n}\n" for n in sorted(names)))
    print(f"{len(names)} functions written to {args.output}")


if __name__ == "__main__":
    main()
