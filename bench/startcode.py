"""Writes app/startcode.txt: the functions of the program file that run from
its start through the first idle minutes, as the link lays them side by side.

  python3 bench/startcode.py [--seconds 75] [--idle 20] [--output app/startcode.txt]

The program runs as bench/measure.py idle starts it (a private Xvfb, the
settings of that measurement, a year of history) under callgrind, which
counts every function that ran; after the given seconds (a minute's turn
included, when the history writes) the count is taken and the program
ended. Only the program file's own functions are listed (the libraries it
loads are linked elsewhere). Those that ran in the idle seconds counted
after that come first: an idle second then touches a page or two of the
program's code, not pages strewn over the whole start's code. Each group is
sorted by name so that a new list differs from the old one only where the
code did. Run it again when the code of the start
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


def take_count(pid, folder, number):
    """Has callgrind write its count so far and start a new one; returns the
    dump once it is complete (its last line, the totals, is there)."""
    subprocess.run(["callgrind_control", "--dump", str(pid)], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["callgrind_control", "--zero", str(pid)], check=True, stdout=subprocess.DEVNULL)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        dumps = [d for d in Path(folder).glob(f"callgrind.out.{pid}.{number}")
                 if "\ntotals:" in d.read_text(errors="replace")]
        if dumps:
            return dumps[0]
        time.sleep(0.5)
    raise SystemExit("callgrind hat keine Zählung geschrieben")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=int, default=75)
    parser.add_argument("--idle", type=int, default=20, help="idle seconds counted on their own after that")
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
            start = take_count(program.pid, tmp, 1)
            time.sleep(args.idle)
            idle = take_count(program.pid, tmp, 2)
        finally:
            program.kill()
            program.wait()
            session.close()
        every_second = functions_of(idle, str(install.exe))
        names = functions_of(start, str(install.exe)) - every_second
    if not every_second:
        raise SystemExit("keine Funktion des Programms in den ruhigen Sekunden gezählt")
    args.output.write_text("".join(f"{n}\n" for n in sorted(every_second) + sorted(names)))
    print(f"{len(every_second)} functions of the idle second and {len(names)} more of the start written to "
          f"{args.output}")


if __name__ == "__main__":
    main()
