"""The library calls in batch mode: a medium carrying our test library as
TESTLIB.DLL and a script that calls it in all eight call forms. Every result
chooses a label whose branch copies a file of its own, so the installed files
show which labels were taken; the data-block report and the PROCDATA
take-over show in the files the library wrote and in where later copies land.

Usage: calldll_batch.py <build/bin> <test library .so>
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from zebharness import TestFailure, main_guard  # noqa: E402

BIN = Path(sys.argv[1]).resolve()
TESTLIB = Path(sys.argv[2]).resolve()


def pruefsumme(data: bytes) -> str:
    return "%04X" % (sum(data) % 65536)


# Files of the medium: one per branch, so each taken label leaves a trace.
DATEIEN = {name: f"{name} wurde gewählt\r\n".encode("cp1252")
           for name in ("PROC.TXT", "FUNC.TXT", "ORDINAL.TXT", "CHAR.TXT", "SELF.TXT",
                        "DATEN.TXT", "NEU.TXT", "FALSCH.TXT")}


def copy(name):
    return f"COPY={name}[{pruefsumme(DATEIEN[name])}]"


SKRIPT = "\r\n".join([
    "#DEFAULTDIR=C:\\ZEB",
    "#ENDINIT",
    # Found in the installer's directory, the last place searched.
    "LOADDLL=TESTLIB.DLL",
    # PROC by name and by number; FUNC then tells how often it ran: 2.
    "CALLDLL=TESTLIB.DLL,Merke,PROC",
    "CALLDLL=TESTLIB.DLL,MERKE,0",
    "CALLDLL=TESTLIB.DLL,ZAEHLER,FUNC,FALSCH,FALSCH,PROCGUT",
    "GOTO=FALSCH",
    ":PROCGUT",
    copy("PROC.TXT"),
    # Form 2 is FUNC; the ordinal 12 is ZWOELF, result 2 -> third label.
    "CALLDLL=TESTLIB.DLL,12,2,FALSCH,FALSCH,ORDINALGUT",
    "GOTO=FALSCH",
    ":ORDINALGUT",
    copy("ORDINAL.TXT"),
    # A result beyond the labels and a negative one go on with the next line.
    "PARAMDLL=3",
    "CALLDLL=TESTLIB.DLL,ZAHL,FUNCCHAR,FALSCH,FALSCH,FALSCH",
    "PARAMDLL=-1",
    "CALLDLL=TESTLIB.DLL,ZAHL,FUNCCHAR,FALSCH",
    copy("FUNC.TXT"),
    # PROCCHAR appends "+" to the text: "1" becomes "1+", read as 1.
    "PARAMDLL=1",
    "CALLDLL=TESTLIB.DLL,ANHAENGEN,PROCCHAR",
    "CALLDLL=TESTLIB.DLL,ZAHL,3,FALSCH,CHARGUT",
    "GOTO=FALSCH",
    ":CHARGUT",
    copy("CHAR.TXT"),
    # The SELF forms see one and the same object.
    "CALLDLL=TESTLIB.DLL,MERKESELF,PROCSELF",
    "CALLDLL=TESTLIB.DLL,GLEICHSELF,FUNCSELF,FALSCH,SELFGUT",
    "GOTO=FALSCH",
    ":SELFGUT",
    copy("SELF.TXT"),
    # FUNCDATA writes BLOCK.TXT into the current target directory.
    "PARAMDLL={\\}NEU\\",
    "CALLDLL=TESTLIB.DLL,BERICHT,FUNCDATA,FALSCH,DATENGUT",
    "GOTO=FALSCH",
    ":DATENGUT",
    copy("DATEN.TXT"),
    # PROCDATA makes the parameter text (C:\NEU\) destination and target.
    "CALLDLL=TESTLIB.DLL,UMLENKEN,4",
    "DIR=SUB",
    copy("NEU.TXT"),
    "CALLDLL=TESTLIB.DLL,BERICHT,5",
    "FREEDLL=TESTLIB.DLL",
    "CALLDLL=TESTLIB.DLL,MERKE,PROC",
    "CALLDLL=KEINE.DLL,MERKE,PROC",
    "EXIT",
    ":FALSCH",
    copy("FALSCH.TXT"),
    "ABORT",
]) + "\r\n"


def test():
    with tempfile.TemporaryDirectory(prefix="calldll-batch-") as workdir:
        work = Path(workdir)
        medium = work / "medium"
        laufwerk_c = work / "c"
        for d in (medium, laufwerk_c / "WINDOWS" / "SYSTEM", work / "runtime"):
            d.mkdir(parents=True)
        shutil.copy(TESTLIB, medium / "TESTLIB.DLL")
        for name, data in DATEIEN.items():
            (medium / name).write_bytes(data)
        (medium / "Install.inf").write_bytes(SKRIPT.encode("cp1252"))
        transcript = work / "transcript.jsonl"
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update({"HOME": str(work), "XDG_RUNTIME_DIR": str(work / "runtime"),
                    "XDG_DATA_HOME": str(work / "data"), "XDG_CONFIG_HOME": str(work / "config"),
                    "QT_QPA_PLATFORM": "offscreen"})
        result = subprocess.run(
            [str(BIN / "install"), "--batch", "--medium", str(medium),
             "--drive", f"C={laufwerk_c}", "--drive", f"A={medium}",
             "--windows", "C:\\WINDOWS", "--transcript", str(transcript)],
            cwd=medium, env=env, capture_output=True, text=True, timeout=120)
        events = [json.loads(line) for line in transcript.read_text("utf-8").splitlines()]
        print(result.stderr, end="")
        if result.returncode != 0:
            raise TestFailure(f"exit status {result.returncode}; transcript {events}")
        if events[-1] != {"event": "end", "outcome": "successful"}:
            raise TestFailure(f"last event {events[-1]}")

        zeb = laufwerk_c / "ZEB"
        neu = laufwerk_c / "NEU" / "SUB"
        erwartet = {zeb / n: DATEIEN[n] for n in
                    ("PROC.TXT", "ORDINAL.TXT", "FUNC.TXT", "CHAR.TXT", "SELF.TXT", "DATEN.TXT")}
        erwartet[neu / "NEU.TXT"] = DATEIEN["NEU.TXT"]
        for pfad, data in erwartet.items():
            if not pfad.is_file() or pfad.read_bytes() != data:
                raise TestFailure(f"missing or wrong: {pfad}")
        falsch = [p for p in laufwerk_c.rglob("FALSCH.TXT")]
        if falsch:
            raise TestFailure(f"a wrong label was taken: {falsch}")
        if (neu.parent.parent / "ZEB" / "NEU.TXT").exists():
            raise TestFailure("the copy after PROCDATA went to the old destination")
        print("ok: every label choice copied its own file")

        bericht1 = (zeb / "BLOCK.TXT").read_bytes().decode("cp1252")
        if bericht1 != ("source=A:\\\r\ndestination=C:\\ZEB\\\r\ndefault=C:\\ZEB\r\n"
                        "target=C:\\ZEB\\\r\nparam=C:\\NEU\\\r\nself=same\r\nbounds=ok\r\n"):
            raise TestFailure(f"first data block: {bericht1!r}")
        bericht2 = (neu / "BLOCK.TXT").read_bytes().decode("cp1252")
        if bericht2 != ("source=A:\\\r\ndestination=C:\\NEU\\\r\ndefault=C:\\ZEB\r\n"
                        "target=C:\\NEU\\SUB\\\r\nparam=C:\\NEU\\\r\nself=same\r\nbounds=ok\r\n"):
            raise TestFailure(f"second data block: {bericht2!r}")
        print("ok: the data block and the PROCDATA take-over")

        boxen = [e for e in events if e["event"] == "box"]
        if boxen != [
            {"event": "box", "kind": "information", "caption": "Information",
             "text": "Module nicht gefunden.\r\n>TESTLIB.DLL,MERKE,PROC<"},
            {"event": "box", "kind": "information", "caption": "Information",
             "text": "Module nicht gefunden.\r\n>KEINE.DLL,MERKE,PROC<"},
        ]:
            raise TestFailure(f"boxes: {boxen}")
        print("ok: after FREEDLL the library is gone")


if __name__ == "__main__":
    main_guard(test)
