"""The evdev backend without read access to the input devices, or without a
device folder at all: the program says so once, in German, naming the
folder, in a message box at start and on stderr, and runs on. Chosen by
ZEB_INPUT=evdev and by a Wayland session alike. A folder that appears later
is taken up: no input device can be made here, so a node the user may not
read shows that it was opened (its refusal is told). The device folder is a
stand-in (TASTFANG_EVDEV_DIR), since a build machine may have no
/dev/input; the program runs as an ordinary user, whom an unreadable node
refuses (root would read it)."""

import os
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from alsbenutzer import UserProcess, hand_over, libraries_beside  # noqa: E402
from zebharness import (MAIN_TITLE, TestFailure, XSession, ZebInstall, default_build_bin,  # noqa: E402
                        ini, main_guard, wait_for)

REFUSED = "Gruppe „input“"
MISSING = "kein Eingabegerät"
WARNING_TITLE = "^Warnung$"


def make_node(folder, name, mode):
    (folder / name).write_bytes(b"")
    os.chmod(folder / name, mode)


def test():
    rows = [
        # name, extra environment, device files (name, mode) or None for no
        # folder at all, the notice expected in the box
        ("ZEB_INPUT=evdev, a node the user may not read", {"ZEB_INPUT": "evdev"},
         [("event0", 0o644), ("event3", 0o000)], REFUSED),
        ("Wayland session chooses evdev by itself", {"XDG_SESSION_TYPE": "wayland"}, [("event2", 0o000)], REFUSED),
        ("ZEB_INPUT=evdev, nothing refused", {"ZEB_INPUT": "evdev"}, [("event0", 0o644)], None),
        ("ZEB_INPUT=evdev, no device folder", {"ZEB_INPUT": "evdev"}, None, MISSING),
        ("Wayland session, no device folder", {"XDG_SESSION_TYPE": "wayland"}, None, MISSING),
    ]
    artefacts = Path(os.environ.get("ZEB_ARTEFACTS", default_build_bin().parent / "screenshots")) / "evdev-hinweis"
    for index, (name, extra, files, notice) in enumerate(rows):
        with tempfile.TemporaryDirectory(prefix="zeb-evdev-hinweis-") as tmpname:
            tmp = Path(tmpname)
            os.chmod(tmp, 0o755)
            session = XSession(tmp)
            install = ZebInstall(default_build_bin(), tmp, ini(User={"ShowInfo": "-", "AktivStart": "-"}))
            libraries = libraries_beside(install, default_build_bin())
            devices = tmp / "geraete"
            if files is not None:
                devices.mkdir()
                for file_name, mode in files:
                    make_node(devices, file_name, mode)
            home = tmp / "home"
            home.mkdir()
            hand_over(home, session.runtime, install.dir, *install.dir.rglob("*"))
            env = dict(session.env, HOME=str(home), TASTFANG_EVDEV_DIR=str(devices), **libraries)
            for var in ("ZEB_INPUT", "XDG_SESSION_TYPE"):
                env.pop(var, None)
            env.update(extra)
            proc = UserProcess([str(install.exe)], env, tmp / "zeb.log")
            try:
                main = session.wait_window(MAIN_TITLE)
                if notice:
                    box = session.wait_window(WARNING_TITLE)
                    session.screenshot(artefacts / f"{index}-warnung.png")
                    if notice not in proc.output() or str(devices) not in proc.output():
                        raise TestFailure(f"{name}: the notice naming {devices} is not on stderr: {proc.output()}")
                    session.activate(box)
                    session.key("Return")
                    session.wait_no_window(WARNING_TITLE)
                if files is None:
                    # The folder comes later, with a node the user may not read.
                    devices.mkdir()
                    make_node(devices, "event7", 0o000)
                    wait_for(lambda: REFUSED in proc.output(), timeout=15,
                             what="the refusal of the node that came later")
                if proc.quit_with_yes(session, main) == "Warnung":
                    raise TestFailure(f"{name}: a second box came")
                output = proc.output()
                if f"über {devices} (evdev)" not in output:
                    raise TestFailure(f"{name}: evdev on {devices} was not chosen: {output}")
                refused = notice == REFUSED or files is None
                for text, times in ((REFUSED, 1 if refused else 0), (MISSING, 1 if notice == MISSING else 0)):
                    if output.count(text) != times:
                        raise TestFailure(f"{name}: „{text}“ is on stderr {output.count(text)} times, "
                                          f"not {times}: {output}")
                if refused and f"unter {devices} dürfen" not in output:
                    raise TestFailure(f"{name}: the remedy does not name {devices}: {output}")
                print(f"ok: {name}")
            except Exception:
                print(proc.output(), file=sys.stderr)
                try:
                    session.screenshot(artefacts / f"{index}-failure.png")
                except Exception:  # the failure itself matters more than its picture
                    pass
                raise
            finally:
                proc.stop()
                session.close()


if __name__ == "__main__":
    main_guard(test)
