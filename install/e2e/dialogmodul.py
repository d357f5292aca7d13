"""The program file `install` and its dialog module: the dialog is loaded by
absolute path from the program file's own folder only (not from the current
folder, not through the library search path), a missing or broken module is
a clear message in both languages with status 2, a batch run needs no module,
and the program file itself does not link the dialog's libraries."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from zebharness import TestFailure, main_guard  # noqa: E402

BIN = Path(sys.argv[1])
MODULE = "install-dialog.so"

MISSING = ("Der Installationsdialog fehlt", "the installation dialog is missing")
RAN = ("install: unknown argument --frobnicate",)  # only the module says this

# name, module beside the program ("copy", "garbage", None), start through a
# symbolic link in another folder, module in the current folder and on
# LD_LIBRARY_PATH, expected status, texts stderr must hold
CASES = [
    ("module beside the program", "copy", False, False, 2, RAN),
    ("started through a link", "copy", True, False, 2, RAN),
    ("module missing", None, False, False, 2, MISSING),
    ("module not a library", "garbage", False, False, 2, MISSING),
    ("only in the current folder and the search path", None, False, True, 2, MISSING),
]


def check(condition, what):
    if not condition:
        raise TestFailure(what)


def test():
    needed = subprocess.run(["readelf", "-d", str(BIN / "install")], capture_output=True, text=True, check=True).stdout
    for lib in ("libQt6Widgets", "libQt6Gui", "libwmf", "libxcb"):
        check(lib not in needed, f"the program file links {lib}:\n{needed}")

    with tempfile.TemporaryDirectory(prefix="zeb-dialogmodul-") as tmp:
        tmp = Path(tmp)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=str(tmp / "run"))
        (tmp / "run").mkdir(mode=0o700)
        for name, module, through_link, elsewhere, status, texts in CASES:
            case = tmp / name.replace(" ", "-")
            program = case / "medium"
            program.mkdir(parents=True)
            shutil.copy2(BIN / "install", program / "install")
            if module == "copy":
                shutil.copy2(BIN / MODULE, program / MODULE)
            elif module == "garbage":
                (program / MODULE).write_bytes(b"\x7fELF but not really")
            start, cwd, run_env = program / "install", case, dict(env)
            if through_link:
                (case / "link").mkdir()
                start = case / "link" / "install"
                start.symlink_to(program / "install")
            if elsewhere:
                shutil.copy2(BIN / MODULE, case / MODULE)
                run_env["LD_LIBRARY_PATH"] = str(case)
            result = subprocess.run([str(start), "--frobnicate"], cwd=cwd, env=run_env,
                                    capture_output=True, text=True, timeout=60)
            check(result.returncode == status, f"{name}: status {result.returncode}, {result.stderr!r}")
            for text in texts:
                check(text in result.stderr, f"{name}: {text!r} not in {result.stderr!r}")
            if texts is MISSING:
                check(str(program / MODULE) in result.stderr, f"{name}: the path is not named: {result.stderr!r}")

        # Batch mode runs without the module.
        medium = tmp / "batch"
        medium.mkdir()
        shutil.copy2(BIN / "install", medium / "install")
        (medium / "Install.inf").write_bytes(b"#LANGUAGE=0\r\nSTATUS=Fertig\r\n")
        (tmp / "C").mkdir()
        result = subprocess.run([str(medium / "install"), "--batch", "--drive", f"C={tmp / 'C'}",
                                 "--dest", "C:\\ZIEL\\", "--transcript", str(tmp / "t.jsonl")],
                                cwd=medium, env=env, capture_output=True, text=True, timeout=60)
        check(result.returncode == 0, f"batch without the module: status {result.returncode}, {result.stderr!r}")
        events = [json.loads(line) for line in (tmp / "t.jsonl").read_text().splitlines()]
        check(events == [{"event": "status", "text": "Fertig"}, {"event": "end", "outcome": "successful"}],
              f"batch without the module: {events}")


if __name__ == "__main__":
    main_guard(test)
