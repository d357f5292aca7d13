"""Flow control and messages through the real program in batch mode: the
boxes of MESSAGE/INFOBOX/ERRORBOX/ANSWER as the transcript records them, the
answers choosing labels, STATUS, a DELAY that really waits, and the exit
statuses of EXIT, ABORT and the endless-loop bound.

Usage: ablauf_batch.py <build/bin>
"""

import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from zebharness import TestFailure, main_guard  # noqa: E402

BIN = Path(sys.argv[1]).resolve()


def box(kind, caption, text):
    return {"event": "box", "kind": kind, "caption": caption, "text": text}


def status(text):
    return {"event": "status", "text": text}


def end(outcome):
    return {"event": "end", "outcome": outcome}


FRAGE = [
    "MESSAGE",
    "Zielverzeichnis:\\t{.}",
    "Weiter?",
    ".END",
    "ANSWER=Ja,Nein",
    ":JA",
    "STATUS=Ja gewählt",
    "INFOBOX",
    "EXIT",
    ":NEIN",
    "STATUS=Nein gewählt",
    "ERRORBOX",
    "ABORT",
    "STATUS=nie",
]
FRAGETEXT = "Zielverzeichnis:\tC:\\ZEB\\\r\nWeiter?"

# name, script lines, answers, expected exit status, expected transcript
FAELLE = [
    ("yes leads to EXIT: successful", FRAGE, ["yes"], 0,
     [box("question", "Information", FRAGETEXT), status("Ja gewählt"),
      box("information", "Information", FRAGETEXT), end("successful")]),
    ("no leads to ABORT: unsuccessful", FRAGE, ["no"], 1,
     [box("question", "Information", FRAGETEXT), status("Nein gewählt"),
      box("error", "Fehler", FRAGETEXT), end("unsuccessful")]),
    ("the question with no answer left ends with status 3", FRAGE, [], 3,
     [box("question", "Information", FRAGETEXT), end("unsuccessful")]),
    ("an endless loop stops at the bound, whatever the message switch",
     ["RESETBOX", ":OBEN", "GOTO=oben"], [], 1,
     [box("error", "Fehler", "Endlosschleife im Skript – Installation abgebrochen."),
      end("unsuccessful")]),
    ("the same in English", ["#LANGUAGE=1", ":OBEN", "GOTO=OBEN"], [], 1,
     [box("error", "Error", "Endless loop in script – installation aborted."), end("unsuccessful")]),
]


def fahre(work, zeilen, answers):
    medium = work / "medium"
    medium.mkdir(parents=True, exist_ok=True)
    (work / "c" / "WINDOWS" / "SYSTEM").mkdir(parents=True, exist_ok=True)
    (work / "runtime").mkdir(mode=0o700, exist_ok=True)
    (medium / "Install.inf").write_bytes(("\r\n".join(zeilen) + "\r\n").encode("cp1252"))
    transcript = work / "transcript.jsonl"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update({"HOME": str(work), "XDG_RUNTIME_DIR": str(work / "runtime"),
                "XDG_DATA_HOME": str(work / "data"), "XDG_CONFIG_HOME": str(work / "config")})
    command = [str(BIN / "install"), "--batch", "--medium", str(medium),
               "--drive", f"C={work / 'c'}", "--dest", "C:\\ZEB\\", "--transcript", str(transcript)]
    if answers:
        command += ["--answers", ",".join(answers)]
    begonnen = time.monotonic()
    result = subprocess.run(command, cwd=medium, env=env, capture_output=True, text=True, timeout=120)
    dauer = time.monotonic() - begonnen
    events = [json.loads(line) for line in transcript.read_text("utf-8").splitlines()]
    return result, events, dauer


def test():
    for name, zeilen, answers, exit_status, erwartet in FAELLE:
        with tempfile.TemporaryDirectory(prefix="ablauf-batch-") as workdir:
            result, events, _ = fahre(Path(workdir), zeilen, answers)
            if result.returncode != exit_status or events != erwartet:
                raise TestFailure(f"{name}: exit {result.returncode}, transcript {events}, "
                                  f"stderr {result.stderr!r}")
            print(f"ok: {name}")

    # DELAY waits in batch mode too; a bad operand does not.
    with tempfile.TemporaryDirectory(prefix="ablauf-batch-") as workdir:
        result, events, dauer = fahre(Path(workdir), ["DELAY=x", "DELAY=0", "STATUS=vorher", "DELAY=2",
                                                      "STATUS=nachher"], [])
        if result.returncode != 0 or events != [status("vorher"), status("nachher"), end("successful")]:
            raise TestFailure(f"delay: exit {result.returncode}, transcript {events}")
        if not 2.0 <= dauer < 10.0:
            raise TestFailure(f"DELAY=2 took {dauer:.2f} s")
        print(f"ok: DELAY=2 waited {dauer:.2f} s")


if __name__ == "__main__":
    main_guard(test)
