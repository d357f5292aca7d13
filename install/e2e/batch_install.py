"""The installer in batch mode, driven exactly by its documented command line:
a medium of directories, plain and compressed files and a checksum-less first
copy installs; install.inf is rewritten with the checksums; a second run
verifies them; a corrupted source is a data error and the run fails. Also the
exit statuses for a bad command line, answers running out and a missing
script. Checksums are computed here from the bytes, independently of the
installer."""

import json
import os
import stat
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from zebharness import TestFailure, main_guard  # noqa: E402

BIN = Path(sys.argv[1])
INSTALL = BIN / "install"
COMPRESS = BIN / "install-compress"


def check(condition, what):
    if not condition:
        raise TestFailure(what)


def checksum(data: bytes) -> str:
    return f"{sum(data) & 0xFFFF:04X}"


def copy_line(name: str, data: bytes) -> str:
    line = "Copy            =" + name.upper()
    return line.ljust(70) + "[" + checksum(data) + "]"


def run(medium, cdrive, workdir, extra=(), answers=None, transcript_name="t.jsonl"):
    transcript = Path(workdir) / transcript_name
    args = [str(INSTALL), "--batch", "--medium", str(medium), "--drive", f"C={cdrive}",
            "--windows", "C:\\WINDOWS", "--dest", "C:\\ZEB\\", "--transcript", str(transcript)]
    if answers is not None:
        args += ["--answers", answers]
    args += list(extra)
    env = dict(os.environ, HOME=str(workdir), XDG_DATA_HOME=str(Path(workdir) / "data"))
    env.pop("DISPLAY", None)
    result = subprocess.run(args, env=env, cwd=workdir, capture_output=True, timeout=120)
    events = []
    if transcript.exists():
        raw = transcript.read_bytes()
        check(not raw.startswith(b"\xef\xbb\xbf"), "the transcript starts with a byte order mark")
        check(raw == b"" or raw.endswith(b"\n"), "the transcript's last line has no LF")
        for line in raw.decode("utf-8").split("\n")[:-1]:
            events.append(json.loads(line))
    return result, events


def statuses(events):
    return [e["text"] for e in events if e["event"] == "status"]


def boxes(events):
    return [e for e in events if e["event"] == "box"]


def make_medium(root: Path):
    medium = root / "medium"
    (medium / "DATA").mkdir(parents=True)
    files = {
        "README.TXT": "Z.E.B. - Lockerhand\r\nBitte lesen Sie mich.\r\n".encode("cp1252"),
        "DATA/UEBUNG.INI": "[Uebungen]\r\nAnzahl=3\r\nName=Schultern kreisen\r\n".encode("cp1252") * 20,
        "ZEBPROG.EXE": b"#!/bin/sh\necho 'Z.E.B. laeuft'\n" + b"# padding to make it worth packing\n" * 40,
        "TASTFANG.DLL": bytes(range(256)) * 12,
    }
    for name, data in files.items():
        (medium / name).write_bytes(data)
    # The program and the library go on the medium compressed.
    subprocess.run([str(COMPRESS), str(medium / "ZEBPROG.EXE")], check=True)
    (medium / "ZEBPROG.EXE").unlink()
    subprocess.run([str(COMPRESS), str(medium / "TASTFANG.DLL")], check=True)
    (medium / "TASTFANG.DLL").unlink()
    script = [
        "#TITEL=Testinstallation",
        "#DEFAULTDIR=\"{#}\\ZEB\"",
        "#ENDINIT",
        "DISKFREE=1 MB",
        "MEMORY=64 KB",
        "COPY=README.TXT",
        "COPY=ZEBPROG.EX_",
        "DIR=DATA",
        "COPY=UEBUNG.INI",
        "DIR={#}\\SYSTEM",
        "COPY=tastfang.dl_",  # spelled in lower case: so is the expanded file
    ]
    (medium / "INSTALL.INF").write_bytes(("\r\n".join(script) + "\r\n").encode("cp1252"))
    # DATA\UEBUNG.INI is copied from the source root, as COPY names it there.
    (medium / "UEBUNG.INI").write_bytes((medium / "DATA/UEBUNG.INI").read_bytes())
    return medium, files


def test():
    with tempfile.TemporaryDirectory(prefix="install-batch-") as tmp:
        root = Path(tmp)
        medium, files = make_medium(root)
        packed = {n: (medium / n).read_bytes() for n in ("ZEBPROG.EX_", "TASTFANG.DL_")}

        # First run: installs, fills in the checksums.
        c1 = root / "c1"
        c1.mkdir()
        result, events = run(medium, c1, root)
        check(result.returncode == 0, f"first run: exit {result.returncode}, stderr {result.stderr!r}")
        check(events[-1] == {"event": "end", "outcome": "successful"}, f"first run ended with {events[-1]}")
        check(boxes(events) == [], f"first run showed boxes {boxes(events)}")
        st = statuses(events)
        for expected in ("Kopiere README.TXT ...", "Kopiere ZEBPROG.EX_ ...", "Dekomprimiere  ZEBPROG.EX_ ...",
                         "Kopiere UEBUNG.INI ...", "Kopiere tastfang.dl_ ...", "Sichere neue Install.Inf ..."):
            check(expected in st, f"status {expected!r} missing from {st}")
        zeb = c1 / "ZEB"
        check((zeb / "README.TXT").read_bytes() == files["README.TXT"], "README.TXT differs")
        check((zeb / "ZEBPROG.EXE").read_bytes() == files["ZEBPROG.EXE"], "ZEBPROG.EXE is not the expanded program")
        check(not (zeb / "ZEBPROG.EX_").exists(), "the compressed copy was left behind")
        check((zeb / "ZEBPROG.EXE").stat().st_mode & stat.S_IXUSR, "the installed script is not executable")
        check(not (zeb / "README.TXT").stat().st_mode & stat.S_IXUSR, "a text file became executable")
        check((zeb / "DATA" / "UEBUNG.INI").read_bytes() == files["DATA/UEBUNG.INI"], "UEBUNG.INI differs")
        check((c1 / "WINDOWS" / "SYSTEM" / "tastfang.dll").read_bytes() == files["TASTFANG.DLL"],
              "TASTFANG.DLL is not the expanded library")

        infs = [p.name for p in medium.iterdir() if p.name.lower() == "install.inf"]
        check(infs == ["INSTALL.INF"], f"after the write-back the medium holds {infs}")
        lines = (medium / "INSTALL.INF").read_bytes().decode("cp1252").split("\r\n")
        check(lines[-1] == "", "the rewritten script does not end in CR LF")
        expected_copies = [
            copy_line("README.TXT", files["README.TXT"]),
            copy_line("ZEBPROG.EX_", packed["ZEBPROG.EX_"]),
            copy_line("UEBUNG.INI", files["DATA/UEBUNG.INI"]),
            copy_line("tastfang.dl_", packed["TASTFANG.DL_"]),
        ]
        got_copies = [line for line in lines if line.upper().startswith("COPY")]
        check(got_copies == expected_copies, f"rewritten COPY lines {got_copies} != {expected_copies}")
        check(all(line.index("[") == 70 for line in got_copies), "the checksum does not start in column 71")
        rewritten = (medium / "INSTALL.INF").read_bytes()

        # Second run into a fresh drive: the checksums are verified, nothing rewritten.
        c2 = root / "c2"
        c2.mkdir()
        result, events = run(medium, c2, root)
        check(result.returncode == 0, f"second run: exit {result.returncode}, stderr {result.stderr!r}")
        check(boxes(events) == [], f"second run showed boxes {boxes(events)}")
        check("Sichere neue Install.Inf ..." not in statuses(events), "second run rewrote the script")
        check((medium / "INSTALL.INF").read_bytes() == rewritten, "second run changed install.inf")
        check((c2 / "ZEB" / "ZEBPROG.EXE").read_bytes() == files["ZEBPROG.EXE"], "second run: program differs")

        # A corrupted source is a data error, and the run fails there.
        corrupted = bytearray(files["DATA/UEBUNG.INI"])
        corrupted[5] ^= 0x01
        (medium / "UEBUNG.INI").write_bytes(bytes(corrupted))
        c3 = root / "c3"
        c3.mkdir()
        result, events = run(medium, c3, root)
        check(result.returncode == 1, f"corrupted run: exit {result.returncode}")
        check(events[-1] == {"event": "end", "outcome": "unsuccessful"}, f"corrupted run ended with {events[-1]}")
        want = {"event": "box", "kind": "information", "caption": "Information",
                "text": "Datenfehler beim Kopieren von \r\n\r\nUEBUNG.INI\r\n\r\nChecksumme: "
                        f"{checksum(bytes(corrupted))} <> {checksum(files['DATA/UEBUNG.INI'])}"}
        check(boxes(events) == [want], f"corrupted run boxes {boxes(events)}")
        check(not (c3 / "WINDOWS" / "SYSTEM" / "tastfang.dll").exists(), "the run went on after the data error")
        check(b"Install.inf:" in result.stderr or b"INSTALL.INF:" in result.stderr,
              f"no line diagnostic on stderr: {result.stderr!r}")
        (medium / "UEBUNG.INI").write_bytes(files["DATA/UEBUNG.INI"])

        # An overwrite question takes the answers in order; none left is exit 3.
        script = (medium / "INSTALL.INF").read_bytes()
        (medium / "INSTALL.INF").write_bytes(b"RESETOVERWRITE\r\n" + script)
        result, events = run(medium, c1, root, answers="no")
        questions = [b for b in boxes(events) if b["kind"] == "question"]
        check(result.returncode == 3, f"answers ran out: exit {result.returncode}")
        check(len(questions) == 2, f"expected two questions, got {questions}")
        check(questions[0]["text"] == "Die zu installierende Datei\r\nC:\\ZEB\\README.TXT\r\nexistiert bereits. Überschreiben?",
              f"question text {questions[0]['text']!r}")
        check(events[-1] == {"event": "end", "outcome": "unsuccessful"}, f"answers-out run ended with {events[-1]}")
        result, events = run(medium, c1, root, answers="no,no,no,no")
        check(result.returncode == 0, f"all answered No: exit {result.returncode}")
        (medium / "INSTALL.INF").write_bytes(script)

        # No script: the box, then unsuccessful.
        empty = root / "empty"
        empty.mkdir()
        result, events = run(empty, c1, root)
        check(result.returncode == 1, f"no script: exit {result.returncode}")
        check(events == [{"event": "box", "kind": "error", "caption": "Fehler", "text": "Install.Inf nicht gefunden oder leer."},
                         {"event": "end", "outcome": "unsuccessful"}], f"no script: {events}")

        # A bad command line: exit 2 and no end event.
        for bad in (["--drive", "CC"], ["--answers", "vielleicht"], ["--frobnicate"], ["stray"]):
            result, events = run(medium, c1, root, extra=bad, transcript_name="bad.jsonl")
            check(result.returncode == 2, f"{bad}: exit {result.returncode}")
            check(all(e["event"] != "end" for e in events), f"{bad}: an end event was written")
        result = subprocess.run([str(INSTALL), "--medium", str(medium)], capture_output=True, timeout=30,
                                env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
        check(result.returncode != 0, "without --batch and without a display the installer claimed success")


if __name__ == "__main__":
    main_guard(test)
