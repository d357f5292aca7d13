"""The evdev backend without read access to the input devices: the program
says so once, in German, in a message box at start and on stderr, and runs
on. Chosen by ZEB_INPUT=evdev and by a Wayland session alike. The device
folder is a stand-in (TASTFANG_EVDEV_DIR), since a build machine may have
no /dev/input; the program runs as an ordinary user, whom an unreadable
node refuses (root would read it)."""

import os
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from alsbenutzer import UserProcess, hand_over  # noqa: E402
from zebharness import (MAIN_TITLE, TestFailure, XSession, ZebInstall, default_build_bin,  # noqa: E402
                        ini, main_guard)

NOTICE = "Gruppe „input“"
WARNING_TITLE = "^Warnung$"


def test():
    rows = [
        # name, extra environment, device files (name, mode), warning expected
        ("ZEB_INPUT=evdev, a node the user may not read", {"ZEB_INPUT": "evdev"}, [("event0", 0o644), ("event3", 0o000)], True),
        ("Wayland session chooses evdev by itself", {"XDG_SESSION_TYPE": "wayland"}, [("event2", 0o000)], True),
        ("ZEB_INPUT=evdev, nothing refused", {"ZEB_INPUT": "evdev"}, [("event0", 0o644)], False),
    ]
    artefacts = Path(os.environ.get("ZEB_ARTEFACTS", default_build_bin().parent / "screenshots")) / "evdev-hinweis"
    for index, (name, extra, files, warned) in enumerate(rows):
        with tempfile.TemporaryDirectory(prefix="zeb-evdev-hinweis-") as tmpname:
            tmp = Path(tmpname)
            os.chmod(tmp, 0o755)
            session = XSession(tmp)
            install = ZebInstall(default_build_bin(), tmp, ini(User={"ShowInfo": "-", "AktivStart": "-"}))
            devices = tmp / "geraete"
            devices.mkdir()
            for file_name, mode in files:
                (devices / file_name).write_bytes(b"")
                os.chmod(devices / file_name, mode)
            home = tmp / "home"
            home.mkdir()
            hand_over(home, session.runtime, install.dir, *install.dir.rglob("*"))
            env = dict(session.env, HOME=str(home), TASTFANG_EVDEV_DIR=str(devices))
            for var in ("ZEB_INPUT", "XDG_SESSION_TYPE"):
                env.pop(var, None)
            env.update(extra)
            proc = UserProcess([str(install.exe)], env, tmp / "zeb.log")
            try:
                main = session.wait_window(MAIN_TITLE, timeout=30)
                if warned:
                    box = session.wait_window(WARNING_TITLE)
                    session.screenshot(artefacts / f"{index}-warnung.png")
                    session.activate(box)
                    session.key("Return")
                    session.wait_no_window(WARNING_TITLE)
                if proc.quit_with_yes(session, main) == "Warnung":
                    raise TestFailure(f"{name}: a warning came although every node was readable")
                output = proc.output()
                if "über /dev/input (evdev)" not in output:
                    raise TestFailure(f"{name}: evdev was not chosen: {output}")
                count = output.count(NOTICE)
                if count != (1 if warned else 0):
                    raise TestFailure(f"{name}: the notice is on stderr {count} times: {output}")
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
