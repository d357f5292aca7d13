"""The batch command line as an outside acceptance test drives it: the
transcript compared line by line as bytes (keys in the documented order,
"event" first; CR LF as \\r\\n; UTF-8 without escapes), the exit statuses, and
the end event on every exit but a bad command line.

Usage: batch_abnahme.py <build/bin>
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from zebharness import TestFailure, main_guard  # noqa: E402

BIN = Path(sys.argv[1]).resolve()

END_OK = '{"event":"end","outcome":"successful"}'
END_FAIL = '{"event":"end","outcome":"unsuccessful"}'

# name, script lines (None: no script on the medium), extra arguments,
# expected exit status, expected transcript lines (None: no transcript file)
FAELLE = [
    ("boxes, status texts and the end, keys in their order",
     ["#COLOR=EDITBACK,XYZ", "MESSAGE", "Grüße\\taus {.}", "zweite Zeile", ".END", "ERRORBOX",
      "STATUS=fertig"], [], 0,
     ['{"event":"box","kind":"information","caption":"Information","text":"Hex: >XYZ<"}',
      '{"event":"box","kind":"error","caption":"Fehler","text":"Grüße\\taus C:\\\\ZEB\\\\\\r\\nzweite Zeile"}',
      '{"event":"status","text":"fertig"}',
      END_OK]),
    ("EXITWINDOWS writes its code as a JSON integer",
     ["EXITWINDOWS=66"], [], 0,
     ['{"event":"exitwindows","code":66}', END_OK]),
    ("a question without an answer left: status 3 after the box, then the end",
     ["MESSAGE", "Weiter?", ".END", "ANSWER=A,B"], [], 3,
     ['{"event":"box","kind":"question","caption":"Information","text":"Weiter?"}', END_FAIL]),
    ("no script: the box and the end, no pass",
     None, [], 1,
     ['{"event":"box","kind":"error","caption":"Fehler","text":"Install.Inf nicht gefunden oder leer."}',
      END_FAIL]),
    ("the start refused: the notice box and the end",
     ["#LANGUAGE=1", "STATUS=nie"], ["--dest", "Q:\\ZEB\\"], 1,
     ['{"event":"box","kind":"notice","caption":"Information",'
      '"text":"This drive does not exist\\r\\n\\r\\non this machine!\\r\\n\\r\\n\\"Q:\\\\ZEB\\\\\\""}',
      END_FAIL]),
    ("a bad command line: status 2 and no transcript",
     ["STATUS=nie"], ["--frobnicate"], 2, None),
]


def fahre(work: Path, zeilen, extra):
    medium = work / "medium"
    medium.mkdir()
    (work / "c").mkdir()
    if zeilen is not None:
        (medium / "Install.inf").write_bytes(("\r\n".join(zeilen) + "\r\n").encode("cp1252"))
    transcript = work / "transcript.jsonl"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update({"HOME": str(work), "XDG_DATA_HOME": str(work / "data"),
                "XDG_CONFIG_HOME": str(work / "config")})
    command = [str(BIN / "install"), "--batch", "--medium", str(medium), "--drive", f"C={work / 'c'}",
               "--transcript", str(transcript)]
    command += extra if "--dest" in extra else ["--dest", "C:\\ZEB\\", *extra]
    result = subprocess.run(command, cwd=work, env=env, capture_output=True, timeout=120)
    raw = transcript.read_bytes() if transcript.exists() else None
    return result, raw


def test():
    for name, zeilen, extra, status, erwartet in FAELLE:
        with tempfile.TemporaryDirectory(prefix="batch-abnahme-") as workdir:
            result, raw = fahre(Path(workdir), zeilen, extra)
            soll = None if erwartet is None else "".join(z + "\n" for z in erwartet).encode("utf-8")
            # A bad command line may leave an empty file, but never an event.
            ist = None if erwartet is None and raw == b"" else raw
            if result.returncode != status or ist != soll:
                raise TestFailure(f"{name}: exit {result.returncode} (wanted {status}),\n"
                                  f"transcript {raw!r}\nwanted     {soll!r}\n"
                                  f"stderr {result.stderr.decode(errors='replace')!r}")
            print(f"ok: {name}")


if __name__ == "__main__":
    main_guard(test)
