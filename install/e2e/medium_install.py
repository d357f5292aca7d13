"""The program's own installation medium (build/medium) as a user gets it:
installed in batch mode into a fresh drive map with private data and config
folders, it leaves a ZEB_LOHA that runs from its new folder with its own
libraries, and a desktop menu entry with the program's icon (a PNG in the
user's icon folder, kept in build/screenshots/medium to be looked at) that
desktop-file-validate accepts without a word and that GLib's launcher (gio
launch, a reader independent of ours) starts into the main window under
Xvfb. The installed files are checked against
independent references: the program and libraries against msexpand's
expansion of the medium's compressed files, the data against the build.
Then the same medium through its dialog, with screenshots of the start, the
run and the end (build/screenshots/medium)."""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from zebharness import MAIN_TITLE, TestFailure, XSession, main_guard, wait_for  # noqa: E402

BIN = Path(sys.argv[1])
MEDIUM = Path(sys.argv[2])
ARTEFACTS = Path(os.environ.get("ZEB_ARTEFACTS", BIN.parent / "screenshots")) / "medium"


def check(condition, what):
    if not condition:
        raise TestFailure(what)


def msexpand(path: Path) -> bytes:
    return subprocess.run(["msexpand"], stdin=path.open("rb"), capture_output=True, check=True).stdout


def install(work: Path):
    env = dict(os.environ, HOME=str(work), XDG_DATA_HOME=str(work / "data"),
               XDG_CONFIG_HOME=str(work / "config"))
    env.pop("DISPLAY", None)
    transcript = work / "t.jsonl"
    result = subprocess.run(
        [str(MEDIUM / "install"), "--batch", "--drive", f"C={work / 'C'}", "--dest", "C:\\ZEB\\",
         "--transcript", str(transcript)],
        env=env, cwd=work, capture_output=True, timeout=120)
    events = [json.loads(line) for line in transcript.read_text(encoding="utf-8").splitlines()]
    return result, events


def check_files(zeb: Path):
    for name, medium_name in [("ZEB_LOHA", "ZEB_LOHA.EX_"), ("libtastfang.so", "libtastfang.s_"),
                              ("libzeb_platform.so", "libzeb_platform.s_")]:
        installed = zeb / name
        check(installed.is_file(), f"{name} was not installed")
        check(os.access(installed, os.X_OK), f"{name} cannot be executed")
        check(installed.read_bytes() == msexpand(MEDIUM / medium_name),
              f"{name} differs from msexpand's expansion of {medium_name}")
    reader = zeb / "tastfang_reader"
    check(reader.is_file() and os.access(reader, os.X_OK), "the input reader was not installed as a program")
    check(not (zeb / "ZEB_LOHA.EXE").exists(), "the program kept its travelling name")
    check(not list(zeb.glob("*_")), "a compressed copy was left behind")
    catalogue = BIN / "UEBUNG.INI" if (BIN / "UEBUNG.INI").is_file() else BIN / "data/UEBUNG.INI"
    check((zeb / "UEBUNG.INI").read_bytes() == catalogue.read_bytes(), "the catalogue differs")
    check((zeb / "ZEB_LOHA.HLP").read_bytes() == (BIN / "ZEB_LOHA.HLP").read_bytes(), "the help differs")
    built = sorted(p.name for p in (BIN / "data").iterdir() if p.name != "UEBUNG.INI")
    check(sorted(p.name for p in (zeb / "data").iterdir()) == built, "data/ holds other files than the build")
    for name in built:
        check((zeb / "data" / name).read_bytes() == (BIN / "data" / name).read_bytes(), f"data/{name} differs")


def menu_entry(work: Path, zeb: Path, label: str):
    entries = [p for p in (work / "data/applications").glob("*.desktop")
               if "X-ZEB-Installer=true" in p.read_text(encoding="utf-8")]
    check(len(entries) == 1, f"expected one desktop entry, found {entries}")
    entry = entries[0]
    text = entry.read_bytes()
    check(b"\r" not in text, "the desktop entry has CR line ends")
    check("\nName=Z.E.B. - Lockerhand\n" in text.decode("utf-8"), "the item's title is not the script's")
    directories = list((work / "data/desktop-directories").glob("*.directory"))
    check(len(directories) == 1, "expected one group file")
    check("\nName=Z.E.B. - Lockerhand\n" in directories[0].read_text(encoding="utf-8"), "the group's name")
    check(len(list((work / "config/menus/applications-merged").glob("*.menu"))) == 1, "no menu merge file")
    for path in (entry, directories[0]):
        result = subprocess.run(["desktop-file-validate", str(path)], capture_output=True, text=True)
        out = result.stdout + result.stderr
        check(result.returncode == 0 and out == "", f"desktop-file-validate {path.name}: {out}")
    # The icon file's largest image, as a PNG of the user's icon theme.
    icon = Path(re.search(r"^Icon=(.*)$", text.decode("utf-8"), re.M).group(1))
    check(icon.parent == work / "data/icons/hicolor/256x256/apps", f"Icon line {icon}")
    png = icon.read_bytes()
    check(png[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", png[16:24]) == (256, 256),
          f"{icon} is no 256 x 256 PNG")
    ARTEFACTS.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(icon, ARTEFACTS / f"{label}-menu-icon.png")
    print(f"menu icon: {ARTEFACTS / f'{label}-menu-icon.png'}")
    exec_line = re.search(r"^Exec=(.*)$", text.decode("utf-8"), re.M).group(1)
    check(exec_line == str((zeb / "ZEB_LOHA").resolve()), f"Exec line {exec_line!r}")
    return entry


def start_from_menu(work: Path, entry: Path, zeb: Path, session=None, label="main-window-from-menu"):
    own_session = session is None
    if own_session:
        (work / "x").mkdir()
        session = XSession(work / "x")
    try:
        session.env.update(XDG_DATA_HOME=str(work / "data"), XDG_CONFIG_HOME=str(work / "config"))
        # The program inherits gio's output: nothing may wait on it.
        launcher = subprocess.Popen(["gio", "launch", str(entry)], env=session.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check(launcher.wait(60) == 0, "gio launch failed")
        installed = (zeb / "ZEB_LOHA").resolve()

        def main_window_of_installed():
            for wid in session.windows(MAIN_TITLE):
                pid = session.xdotool("getwindowpid", wid)
                if pid and Path(f"/proc/{pid}/exe").resolve() == installed:
                    return wid, int(pid)
            return None
        wid, pid = wait_for(main_window_of_installed, 60, what="the installed program's main window")
        maps = Path(f"/proc/{pid}/maps").read_text()
        for lib in ("libtastfang.so", "libzeb_platform.so"):
            check(str(zeb / lib) in maps or str(installed.parent / lib) in maps,
                  f"the program did not load the installed {lib}")
        # A first start greets with the two welcome pages; read as a user does.
        session.screenshot(ARTEFACTS / f"{label}-first-start.png")
        for page in ('^Willkommen zu$', '^Willkommen zu "Z.E.B. - Lockerhand" - Teil 2$'):
            wid_page = session.wait_window(page)
            session.activate(wid_page)
            session.key("Return")
            session.wait_no_window(page)
        session.activate(wid)
        shot = session.screenshot(ARTEFACTS / f"{label}.png", wid)
        print(f"screenshot: {shot}")
        # The end of the session, as the program meets it; it is ours to end.
        os.kill(pid, 15)
        wait_for(lambda: not Path(f"/proc/{pid}").exists() or
                 Path(f"/proc/{pid}/stat").read_text().split(")")[-1].split()[0] == "Z",
                 what="the program's end")
        check((installed.parent / "ZEB_LOHA.INI").exists(), "no settings file beside the installed program")
    finally:
        if own_session:
            session.close()


def through_the_dialog():
    """The medium copied to a folder of its own and started as a user does;
    C: is the default drive under the private data folder."""
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        medium = work / "medium"
        shutil.copytree(MEDIUM, medium)
        (work / "x").mkdir()
        session = XSession(work / "x")
        try:
            session.env.update(XDG_DATA_HOME=str(work / "data"), XDG_CONFIG_HOME=str(work / "config"))
            log = open(work / "install.log", "w")
            proc = subprocess.Popen(["./install"], cwd=medium, env=session.env, stdout=log, stderr=subprocess.STDOUT)
            try:
                dialog = session.wait_window("^Installation$")
                start = ARTEFACTS / "dialog-start.png"
                # The background picture is painted once the window manager has mapped it.
                wait_for(lambda: session.screenshot(start) and subprocess.run(
                    ["convert", str(start), "-format", "%[fx:mean]", "info:"],
                    capture_output=True, text=True).stdout.strip() not in ("", "0"), what="a painted screen")
                print(f"screenshot: {start}")
                session.activate(dialog)
                session.key("Return")  # "&Installieren", the default button
                box = session.wait_window("^Information$", timeout=60)
                run_shot = session.screenshot(ARTEFACTS / "dialog-run.png")
                print(f"screenshot: {run_shot}")
                session.activate(box)
                session.key("Return")
                code = proc.wait(30)
                check(code == 0, f"the dialog's installation ended with {code}")
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
                log.close()
            zeb = work / "data/zeb-install/C/ZEB"
            check_files(zeb)
            entry = menu_entry(work, zeb, "dialog")
            start_from_menu(work, entry, zeb, session, label="dialog-end")
        finally:
            session.close()


def test():
    check((MEDIUM / "install").is_file() and (MEDIUM / "Install.dat").is_file(), f"no medium in {MEDIUM}")
    check(not (MEDIUM / "Install.inf").exists(), "the medium carries a plain script beside Install.dat")
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        (work / "C").mkdir()
        result, events = install(work)
        check(result.returncode == 0, f"install ended with {result.returncode}: {result.stderr.decode()}")
        check(events[-1] == {"event": "end", "outcome": "successful"}, f"last event {events[-1]}")
        errors = [e for e in events if e["event"] == "box" and e["kind"] == "error"]
        check(not errors, f"error boxes: {errors}")
        check(not (MEDIUM / "install.inf").exists(), "the medium's script had checksums missing")
        check_files(work / "C/ZEB")
        entry = menu_entry(work, work / "C/ZEB", "batch")
        start_from_menu(work, entry, work / "C/ZEB")

        # A second installation over the first replaces it in place.
        result, events = install(work)
        check(result.returncode == 0, f"the second install ended with {result.returncode}")
        check_files(work / "C/ZEB")
        menu_entry(work, work / "C/ZEB", "batch-again")
        check(len(list((work / "data/icons").rglob("*.png"))) == 1, "the second install left a second icon")

    through_the_dialog()


if __name__ == "__main__":
    main_guard(test)
