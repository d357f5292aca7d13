"""The installer's dialog on a private X server with a window manager.

Both templates in German and English, each over a background metafile
(built-in ones named by #METAFILEHANDLE, and a file of the medium named by
#METAFILE), with the header's title, subtitle, info text and colours. Each
case keeps its screenshot in the build folder, checks the background
picture, the dialog's place (also counted from the right and bottom), then
either installs with Return or quits with the Quit button's mnemonic.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from contextlib import contextmanager
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from zebharness import TestFailure, XSession, main_guard, wait_for  # noqa: E402

BUILD_BIN = Path(os.environ.get("ZEB_BIN", Path(__file__).resolve().parents[2] / "build" / "bin"))
METAFILES = Path(os.environ["ZEB_INSTALLER_METAFILES"]) if "ZEB_INSTALLER_METAFILES" in os.environ else None
ARTEFACTS = Path(os.environ.get("ZEB_ARTEFACTS", BUILD_BIN.parent / "screenshots")) / "installer"
SCREEN = (1280, 1024)
DIALOG = "^Installation$"

# Colours as the script writes them (red in the low byte) and as the screen shows them.
DIALOGBACK = ("D8E4F0", (0xF0, 0xE4, 0xD8))

CASES = [
    {"name": "install-deutsch", "template": None, "language": 0,
     "picture": ("#METAFILEHANDLE", "BLAUVERLAUF"), "corner": (0, 0, 224),
     "pos": (100, 100), "then": "install"},
    {"name": "install-englisch", "template": None, "language": 1,
     "picture": ("#METAFILE", "LANDSCHAFT.WMF"), "corner": (96, 160, 240),
     "pos": (-10, 60), "then": "quit"},
    {"name": "smallinstall-deutsch", "template": "SMALLINSTALL", "language": 0,
     "picture": ("#METAFILE", "BLAUVERLAUF.WMF"), "corner": (0, 0, 224),
     "pos": (40, -30), "then": "quit"},
    {"name": "smallinstall-englisch", "template": "SMALLINSTALL", "language": 1,
     "picture": ("#METAFILEHANDLE", "LANDSCHAFT"), "corner": (96, 160, 240),
     "pos": (-20, -20), "then": "install"},
]


def script(case):
    lines = []
    if case["language"]:
        lines.append("#LANGUAGE=1")
    if case["language"]:
        lines += ["#SUBTITEL=Exercises for hands, arms and shoulders\\nVersion 1.0",
                  "#INFO=Choose source and destination, then press »Install«. Size: 12 KB"]
    else:
        lines += ["#SUBTITEL=Übungen für Hände, Arme und Schultern\\nVersion 1.0",
                  "#INFO=Wählen Sie Quelle und Ziel und drücken Sie »Installieren«. Größe: 12 KB"]
    lines += [
        "#TITEL=Z.E.B. - Lockerhand",
        f"#COLOR=DIALOGBACK,{DIALOGBACK[0]}",
        "#COLOR=TITEL,800000",
        "#DEFAULTDIR=C:\\ZEB",
        f"#POSX={case['pos'][0]}",
        f"#POSY={case['pos'][1]}",
        f"{case['picture'][0]}={case['picture'][1]}",
        "#DRAW",
    ]
    if case["template"]:
        lines.append(f"#DIALOG={case['template']}")
    lines += ["#ENDINIT", "DISKFREE=1 KB", "COPY=LIESMICH.TXT"]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def pixel(png, x, y):
    out = subprocess.run(["convert", str(png), "-format", f"%[pixel:p{{{x},{y}}}]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    m = re.search(r"\((\d+),(\d+),(\d+)", out)
    if not m:
        raise TestFailure(f"no pixel in {out!r}")
    return tuple(int(v) for v in m.groups())


def client_rect(session, wid):
    """x, y, width, height of a window's client area on the screen."""
    info = session.run(["xwininfo", "-id", wid]).stdout
    return tuple(int(re.search(pattern, info).group(1)) for pattern in (
        r"Absolute upper-left X:\s+(-?\d+)", r"Absolute upper-left Y:\s+(-?\d+)",
        r"Width: (\d+)", r"Height: (\d+)"))


def frame_of(session, wid):
    """The dialog's outer rectangle: its client area plus the frame the window manager drew."""
    x, y, w, h = client_rect(session, wid)
    extents = session.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], check=False).stdout
    m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
    left, right, top, bottom = (int(v) for v in m.groups()) if m else (0, 0, 0, 0)
    return x - left, y - top, w + left + right, h + top + bottom


def inside(session, wid):
    """A point in the dialog's lower left margin, in screen coordinates."""
    x, y, _, h = client_rect(session, wid)
    return x + 4, y + h - 4


def buttons_dark(session, dialog, png):
    """Share of dark pixels in the button row: text of enabled buttons is black, of disabled ones grey."""
    x, y, w, h = client_rect(session, dialog)
    session.screenshot(png)
    out = subprocess.run(["convert", str(png), "-crop", f"{w - 40}x28+{x + 20}+{y + h - 40}", "-colorspace", "Gray",
                          "-threshold", "25%", "-format", "%[fx:mean]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return 1.0 - float(out)


class Started:
    def __init__(self, tmp, medium, session, proc):
        self.tmp, self.medium, self.session, self.proc = tmp, medium, session, proc
        self.status = tmp / "status"  # the installer's exit status when xsm started it

    def reached(self, name):
        """Folders of that name the run made (outside the medium)."""
        return [p for p in self.tmp.rglob(name) if p.is_dir() and self.medium not in p.parents]


@contextmanager
def started_installer(name, script_bytes, files=(), contents=None, through_session_manager=False):
    """A medium in a temporary folder (the program file, the script, the
    given files and contents by name), its own X server with a window
    manager, and the installer started from the medium as a user does:
    directly (proc is the installer), or by the XSMP session manager xsm
    as a member of its session (proc is xsm; the installer's exit status
    lands in Started.status). On failure its output and a screenshot are kept."""
    with tempfile.TemporaryDirectory(prefix=f"zeb-installer-{name}-") as tmp:
        tmp = Path(tmp)
        medium = tmp / "medium"
        medium.mkdir()
        shutil.copy2(BUILD_BIN / "install", medium / "install")
        for source in files:
            shutil.copy2(source, medium / Path(source).name)
        for file_name, data in (contents or {}).items():
            (medium / file_name).write_bytes(data)
        (medium / "Install.inf").write_bytes(script_bytes)
        session = XSession(tmp, size=f"{SCREEN[0]}x{SCREEN[1]}x24")
        log_path = tmp / "install.log"
        log = open(log_path, "w")
        if through_session_manager:
            starter = tmp / "start-install"
            starter.write_text(f"#!/bin/sh\ncd '{medium}' && ./install > '{log_path}' 2>&1\necho $? > '{tmp}/status'\n")
            starter.chmod(0o755)
            (tmp / ".xsmstartup").write_text(f"{starter}\n")  # HOME is tmp
            proc = subprocess.Popen(["xsm"], env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        else:
            proc = subprocess.Popen(["./install"], cwd=medium, env=session.env, stdout=log, stderr=subprocess.STDOUT)
        try:
            yield Started(tmp, medium, session, proc)
        except Exception:
            log.flush()
            print(log_path.read_text(errors="replace"), file=sys.stderr)
            try:
                session.screenshot(ARTEFACTS / f"{name}-failure.png")
            except Exception:  # the failure itself matters more than its picture
                pass
            raise
        finally:
            # An installer started by xsm ends with its X server.
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            log.close()
            session.close()


def run_case(case):
    files = [METAFILES / wmf for wmf in ("BLAUVERLAUF.WMF", "LANDSCHAFT.WMF")]
    with started_installer(case["name"], script(case), files, {"LIESMICH.TXT": b"Hallo\r\n"}) as run:
        session, proc = run.session, run.proc
        dialog = session.wait_window(DIALOG)
        background = session.wait_window("^Script Install$")
        bw, bh = session.geometry(background)
        if (bw, bh) != SCREEN:
            raise TestFailure(f"background window is {bw}x{bh}, not the whole screen")

        # The picture is painted once the window manager has mapped both windows.
        shot = ARTEFACTS / f"{case['name']}.png"
        def painted():
            session.screenshot(shot)
            return pixel(shot, 3, 3) == case["corner"] and pixel(shot, *inside(session, dialog)) == DIALOGBACK[1]
        wait_for(painted, what="the background picture and the coloured dialog")

        # The frame's place: the window manager reports the frame after mapping.
        px, py = case["pos"]
        def placed():
            fx, fy, fw, fh = frame_of(session, dialog)
            want_x = SCREEN[0] + px - fw if px < 0 else px
            want_y = SCREEN[1] + py - fh if py < 0 else py
            placed.last = f"dialog frame at {fx},{fy} ({fw}x{fh}), expected {want_x},{want_y}"
            return (fx, fy) == (want_x, want_y)
        try:
            wait_for(placed, timeout=5, what="the dialog at its place")
        except TestFailure:
            raise TestFailure(placed.last)
        wait_for(painted, what="the background repainted where the dialog was")
        print(f"screenshot: {shot}")

        session.activate(dialog)
        if case["then"] == "install":
            session.key("Return")
            code = proc.wait(30)
            if code != 0:
                raise TestFailure(f"installer ended with {code} after the installation")
            copies = [p for p in run.tmp.rglob("LIESMICH.TXT") if run.medium not in p.parents]
            if not any(p.parent.name == "ZEB" for p in copies):
                raise TestFailure(f"LIESMICH.TXT not installed into C:\\ZEB (found {copies})")
            rewritten = (run.medium / "Install.inf").read_bytes()
            if not re.search(rb"\r\nCopy +=LIESMICH\.TXT +\[[0-9A-F]{4}\]\r\n", rewritten):
                raise TestFailure(f"the script was not rewritten with the checksum: {rewritten[-120:]!r}")
        else:
            session.key("alt+q" if case["language"] else "alt+b")
            code = proc.wait(30)
            if code != 1:
                raise TestFailure(f"installer ended with {code} after Quit")


def buttons_back_then_quit(run, dialog, png, what):
    """After a run that did not succeed: the buttons come back while the
    installer stays, the run's last directory was never made, and Quit ends
    the installer with status 1."""
    session, proc = run.session, run.proc
    wait_for(lambda: buttons_dark(session, dialog, png) > 0.01, what=f"the buttons back after {what}")
    if proc.poll() is not None:
        raise TestFailure(f"the installer ended with {proc.returncode} after {what}")
    if run.reached("FERTIG"):
        raise TestFailure(f"the run went on to its last line after {what}")
    session.activate(dialog)
    session.key("alt+b")
    code = proc.wait(30)
    if code != 1:
        raise TestFailure(f"installer ended with {code} after {what} and Quit")


# A long run of plain switch lines, between a first and a last directory
# that show on disk how far it got.
LONG_RUN = ["#METAFILEHANDLE=BLAUVERLAUF", "DIR=LAEUFT"] + ["SETIGNORE"] * 400000 + ["DIR=FERTIG"]


def run_stopped(how):
    """Starts a long run, checks that its buttons are off and Quit does
    nothing, stops it with Return or the window manager's close request,
    waits for the buttons to come back and quits."""
    with started_installer(f"stop-{how}", ("\r\n".join(LONG_RUN) + "\r\n").encode()) as run:
        session, proc = run.session, run.proc
        shot = ARTEFACTS / f"run-{how}.png"
        dialog = session.wait_window(DIALOG)
        session.activate(dialog)
        wait_for(lambda: buttons_dark(session, dialog, shot) > 0.01, what="the dialog with its buttons")
        # Return starts the run at once (Alt+I would click after a delay),
        # so every key after it reaches the running installer.
        session.key("Return")
        wait_for(lambda: run.reached("LAEUFT"), what="the run's first directory")
        wait_for(lambda: buttons_dark(session, dialog, shot) < 0.001, what="both buttons off during the run")
        print(f"screenshot: {shot}")
        session.key("alt+b")  # Quit is off: nothing happens
        if how == "return":
            session.key("Return")
        else:
            session.close_request(dialog)
        buttons_back_then_quit(run, dialog, ARTEFACTS / f"stopped-{how}.png", "the stop")


def run_boxes(language):
    """The run's boxes in its language: the header's box on a bad colour,
    then DISK's request, marker and question boxes. English answers Yes
    after the disk is in (the run goes on and succeeds), German answers No
    (the error box follows and the run fails)."""
    english = language == 1
    lines = (["#LANGUAGE=1"] if english else []) + [
        "#METAFILEHANDLE=LANDSCHAFT", "#COLOR=EDITBACK,XYZ", "#ENDINIT", "DISK=2", "DIR=FERTIG"]
    name = "boxes-" + ("englisch" if english else "deutsch")
    with started_installer(name, ("\r\n".join(lines) + "\r\n").encode()) as run:
        session, proc = run.session, run.proc
        background = session.wait_window("^Script Install$")
        seen = {background}

        def next_box(label):
            box = session.wait_other_window(seen)
            seen.add(box)
            if session.window_title(box) != "Information":
                raise TestFailure(f"box {label} has the caption {session.window_title(box)!r}")
            session.activate(box)
            session.screenshot(ARTEFACTS / f"{name}-{label}.png")
            return box

        def answer(box, key):
            session.key(key)
            wait_for(lambda: box not in session.windows("."), what="the box closed")

        answer(next_box("hex"), "Return")
        dialog = session.wait_window(DIALOG)
        seen.add(dialog)
        session.activate(dialog)
        session.key("Return")
        answer(next_box("einlegen"), "Return")
        answer(next_box("marke"), "Return")
        question = next_box("frage")
        if english:
            (run.medium / "DISK2").write_bytes(b"")
            answer(question, "alt+y")
            code = proc.wait(30)
            if code != 0:
                raise TestFailure(f"installer ended with {code} after the disk came")
        else:
            answer(question, "alt+n")
            error = session.wait_other_window(seen)
            if session.window_title(error) != "Fehler":
                raise TestFailure(f"the missing disk's box has the caption {session.window_title(error)!r}")
            session.activate(error)
            session.screenshot(ARTEFACTS / f"{name}-fehlt.png")
            answer(error, "Return")
            buttons_back_then_quit(run, dialog, ARTEFACTS / f"{name}-danach.png", "the missing disk")


def run_without_display():
    """No display and no --batch: a message and status 2, no crash."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = subprocess.run([str(BUILD_BIN / "install")], env=env, capture_output=True, text=True, timeout=30)
    if result.returncode != 2 or "--batch" not in result.stderr:
        raise TestFailure(f"without a display: status {result.returncode}, {result.stderr!r}")


def rect_center(session, wid, dx, dy):
    x, y, _, _ = client_rect(session, wid)
    return str(x + dx), str(y + dy)


def run_session_end():
    """The end of the session during a run, asked through a real XSMP
    session manager (xsm, whose buttons are pressed with the mouse): the
    installer shows its box and cancels the shutdown; the run goes on."""
    script_bytes = ("\r\n".join(LONG_RUN * 3) + "\r\n").encode()
    with started_installer("sitzungsende", script_bytes, through_session_manager=True) as run:
        session, xsm = run.session, run.proc
        manager = session.wait_window("^xsm")
        dialog = session.wait_window(DIALOG)
        session.activate(dialog)
        session.key("Return")
        wait_for(lambda: run.reached("LAEUFT"), what="the run's first directory")

        # xsm: Shutdown > With Checkpoint, a session name, Shutdown (interaction style Any).
        session.activate(manager)
        session.run(["xdotool", "mousemove", *rect_center(session, manager, 138, 36), "mousedown", "1"])
        session.run(["xdotool", "mousemove", *rect_center(session, manager, 143, 55)])
        session.run(["xdotool", "mouseup", "1"])
        ask = session.wait_window("^Shutdown$")
        session.run(["xdotool", "mousemove", *rect_center(session, ask, 160, 14), "click", "1"])
        session.type_text("probe")
        session.run(["xdotool", "mousemove", *rect_center(session, ask, 37, 109), "click", "1"])

        box = session.wait_window("^Information$")
        session.activate(box)
        session.screenshot(ARTEFACTS / "sitzungsende.png")
        session.key("Return")
        wait_for(lambda: box not in session.windows("."), what="the box closed")
        # The run goes on: its buttons stay off until it is stopped.
        if run.status.exists() or xsm.poll() is not None:
            raise TestFailure("the session ended although the run refused it")
        shot = ARTEFACTS / "sitzungsende-danach.png"
        if buttons_dark(session, dialog, shot) > 0.001:
            raise TestFailure("the buttons came back although the run went on")
        session.activate(dialog)
        session.key("Return")
        wait_for(lambda: buttons_dark(session, dialog, shot) > 0.01, what="the buttons back after the stop")
        session.key("alt+b")
        wait_for(run.status.exists, what="the installer's end")
        code = int(run.status.read_text().strip() or "-1")
        if code != 1:
            raise TestFailure(f"installer ended with {code} after the stop and Quit")
        if xsm.poll() is not None:
            raise TestFailure("the session manager ended")


def test():
    if METAFILES is None:
        raise TestFailure("ZEB_INSTALLER_METAFILES is not set")
    failures = []
    try:
        run_without_display()
    except TestFailure as failure:
        failures.append(str(failure))
    for case in CASES:
        try:
            run_case(case)
            print(f"{case['name']}: passed")
        except TestFailure as failure:
            failures.append(f"{case['name']}: {failure}")
    for language in (0, 1):
        try:
            run_boxes(language)
            print(f"boxes in language {language}: passed")
        except TestFailure as failure:
            failures.append(f"boxes in language {language}: {failure}")
    try:
        run_session_end()
        print("session end refused: passed")
    except TestFailure as failure:
        failures.append(f"session end: {failure}")
    for how in ("return", "close"):
        try:
            run_stopped(how)
            print(f"stop by {how}: passed")
        except TestFailure as failure:
            failures.append(f"stop by {how}: {failure}")
    if failures:
        raise TestFailure("; ".join(failures))


if __name__ == "__main__":
    main_guard(test)
