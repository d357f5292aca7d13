"""Installed files are on disk before the installer says "successful": the
batch installer runs under strace, and every file it puts into place (a small
one, a large one, an expanded one, in two folders) is followed by a sync of
the destination's file system, which comes before the transcript's end line.
A power loss after that line can no longer take an installed file back."""

import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from zebharness import TestFailure, main_guard  # noqa: E402

BIN = Path(sys.argv[1])
INSTALL = BIN / "install"
COMPRESS = BIN / "install-compress"
STRACE = sys.argv[2]


def check(condition, what):
    if not condition:
        raise TestFailure(what)


def whole_calls(lines):
    """strace -f splits a call that another thread interrupts into
    "call(... <unfinished ...>" and "<... call resumed>...) = 0"; each such
    pair is put back together where the call began."""
    calls, open_at = [], {}
    for line in lines:
        # strace pads the pid with more than one space
        pid, _, rest = line.partition(" ")
        rest = rest.lstrip()
        if rest.endswith("<unfinished ...>"):
            open_at[pid] = len(calls)
            calls.append(line[: -len("<unfinished ...>")].rstrip())
        elif rest.startswith("<... ") and pid in open_at:
            calls[open_at.pop(pid)] += rest.split("resumed>", 1)[-1]
        else:
            calls.append(line)
    return calls


def test():
    with tempfile.TemporaryDirectory(prefix="zeb-haltbar-") as tmp:
        root = Path(tmp)
        medium, cdrive = root / "medium", root / "c"
        medium.mkdir()
        (cdrive / "WINDOWS").mkdir(parents=True)
        (medium / "KLEIN.TXT").write_bytes(b"klein\r\n")
        (medium / "GROSS.BIN").write_bytes(os.urandom(3 * 1024 * 1024))
        (medium / "PROG.EXE").write_bytes(b"#!/bin/sh\necho hallo\n" * 50)
        subprocess.run([str(COMPRESS), str(medium / "PROG.EXE")], check=True)
        (medium / "PROG.EXE").unlink()
        script = ["SETCHECKSUM", "COPY=KLEIN.TXT", "COPY=PROG.EX_", "DIR=DATEN", "COPY=GROSS.BIN"]
        (medium / "INSTALL.INF").write_bytes(("\r\n".join(script) + "\r\n").encode("cp1252"))

        transcript, log = root / "t.jsonl", root / "strace.log"
        args = [STRACE, "-f", "-qq", "-s", "200", "-o", str(log),
                "-e", "trace=syncfs,fsync,fdatasync,sync,linkat,rename,renameat,renameat2,write",
                str(INSTALL), "--batch", "--medium", str(medium), "--drive", f"C={cdrive}",
                "--dest", "C:\\ZEB\\", "--transcript", str(transcript)]
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        result = subprocess.run(args, env=env, cwd=root, capture_output=True, timeout=120)
        check(result.returncode == 0, f"the installer failed: {result.returncode} {result.stderr[-2000:]!r}")
        events = [json.loads(line) for line in transcript.read_text().splitlines()]
        check(events[-1] == {"event": "end", "outcome": "successful"}, f"outcome: {events[-1]}")
        dest = cdrive / "ZEB"
        for name in ("KLEIN.TXT", "PROG.EXE", "DATEN/GROSS.BIN"):
            check((dest / name).is_file(), f"{name} was not installed")

        calls = whole_calls(log.read_text().splitlines())
        placed = [i for i, c in enumerate(calls)
                  if re.search(r"\b(linkat|rename|renameat2?)\(", c) and str(dest) in c and "= 0" in c]
        check(len(placed) >= 3, "fewer than three files were put into place:\n" + "\n".join(calls[-30:]))
        synced = [i for i, c in enumerate(calls) if re.search(r"\bsyncfs\(\d+\)\s+= 0", c)]
        end = [i for i, c in enumerate(calls) if "write(" in c and '\\"event\\":\\"end\\"' in c]
        check(len(end) == 1, "the transcript's end line was not seen being written")
        check(any(placed[-1] < s < end[0] for s in synced),
              "no sync of the destination between the last file put into place and \"successful\":\n"
              + "\n".join(calls[placed[-1]:end[0] + 1][-40:]))


if __name__ == "__main__":
    main_guard(test)
