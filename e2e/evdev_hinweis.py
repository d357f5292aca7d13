"""The evdev backend without read access to the input devices: the program
says so once, in German, in a message box at start and on stderr, and runs
on. Chosen by ZEB_INPUT=evdev and by a Wayland session alike. The device
folder is a stand-in (TASTFANG_EVDEV_DIR), since a build machine may have
no /dev/input; the program runs as an ordinary user, whom an unreadable
node refuses (root would read it)."""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from zebharness import (MAIN_TITLE, TestFailure, XSession, ZebInstall, default_build_bin,  # noqa: E402
                        ini, main_guard)

NOBODY = 65534
NOTICE = "Gruppe „input“"
WARNING_TITLE = "^Warnung$"


def start(session, install, env, log_path):
    as_root = os.geteuid() == 0
    log = open(log_path, "w")
    proc = subprocess.Popen([str(install.exe)], env=env, cwd=env["HOME"], stdout=log, stderr=subprocess.STDOUT,
                            user=NOBODY if as_root else None, group=NOBODY if as_root else None)
    return proc, log


def test():
    rows = [
        # name, extra environment, device files (name, mode), warning expected
        ("ZEB_INPUT=evdev, a node the user may not read", {"ZEB_INPUT": "evdev"}, [("event0", 0o644), ("event3", 0o000)], True),
        ("Wayland session chooses evdev by itself", {"XDG_SESSION_TYPE": "wayland"}, [("event2", 0o000)], True),
        ("ZEB_INPUT=evdev, nothing refused", {"ZEB_INPUT": "evdev"}, [("event0", 0o644)], False),
    ]
    artefacts = Path(os.environ.get("ZEB_ARTEFACTS", default_build_bin().parent / "screenshots")) / "evdev-hinweis"
    as_root = os.geteuid() == 0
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
            if as_root:
                for path in [home, session.runtime, install.dir, *install.dir.rglob("*")]:
                    os.chown(path, NOBODY, NOBODY)
            env = dict(session.env, HOME=str(home), TASTFANG_EVDEV_DIR=str(devices))
            for var in ("ZEB_INPUT", "XDG_SESSION_TYPE"):
                env.pop(var, None)
            env.update(extra)
            log_path = tmp / "zeb.log"
            proc, log = start(session, install, env, log_path)
            try:
                main = session.wait_window(MAIN_TITLE, timeout=30)
                if warned:
                    box = session.wait_window(WARNING_TITLE)
                    session.screenshot(artefacts / f"{index}-warnung.png")
                    session.activate(box)
                    session.key("Return")
                    session.wait_no_window(WARNING_TITLE)
                session.close_request(main)
                question = session.wait_other_window({main})
                title = session.window_title(question)
                if title == "Warnung":
                    raise TestFailure(f"{name}: a warning came although every node was readable")
                session.activate(question)
                session.key("Return")  # "Ja"
                code = proc.wait(30)
                if code != 0:
                    raise TestFailure(f"{name}: program ended with {code}")
                log.close()
                output = log_path.read_text(encoding="utf-8", errors="replace")
                if "über /dev/input (evdev)" not in output:
                    raise TestFailure(f"{name}: evdev was not chosen: {output}")
                count = output.count(NOTICE)
                if count != (1 if warned else 0):
                    raise TestFailure(f"{name}: the notice is on stderr {count} times: {output}")
                print(f"ok: {name}")
            except Exception:
                log.flush()
                print(log_path.read_text(errors="replace"), file=sys.stderr)
                try:
                    session.screenshot(artefacts / f"{index}-failure.png")
                except Exception:  # the failure itself matters more than its picture
                    pass
                raise
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait(5)
                log.close()
                session.close()


if __name__ == "__main__":
    main_guard(test)
