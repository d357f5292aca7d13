"""Which backend SETTHEHOOK starts, seen from a client of the real library:
without an X server it turns to evdev by itself, ZEB_INPUT=x11 holds it to
X and refuses without one. Without a device folder evdev still starts,
says that it finds no input device there, and waits for one. The device
folder is a stand-in (TASTFANG_EVDEV_DIR), so this runs on machines without
/dev/input too. A copy of the library without its evdev module beside it
says so and takes the X server's path."""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from zebharness import TestFailure, XSession, main_guard  # noqa: E402

BIN = Path(sys.argv[1])
EVDEV = "(evdev) gelesen"
MISSING = "kein Eingabegerät"
NO_MODULE = "Das evdev-Modul"


def test():
    with tempfile.TemporaryDirectory(prefix="inputhook-evdev-wahl-") as workdir:
        runtime = Path(workdir) / "runtime"
        runtime.mkdir(mode=0o700)
        devices = Path(workdir) / "geraete"
        devices.mkdir()
        missing = Path(workdir) / "fehlt"
        base = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "ZEB_INPUT")}
        base.update({"XDG_RUNTIME_DIR": str(runtime), "HOME": workdir})
        rows = [
            # name, environment, started, evdev named on stderr, no device told
            ("no display: evdev by itself", {"TASTFANG_EVDEV_DIR": str(devices)}, True, True, False),
            ("Wayland session, display nobody serves", {"TASTFANG_EVDEV_DIR": str(devices), "XDG_SESSION_TYPE": "wayland",
                                                       "DISPLAY": "no-such-host.invalid:0"}, True, True, False),
            ("ZEB_INPUT=evdev", {"TASTFANG_EVDEV_DIR": str(devices), "ZEB_INPUT": "evdev"}, True, True, False),
            ("ZEB_INPUT=x11 holds it to X", {"TASTFANG_EVDEV_DIR": str(devices), "ZEB_INPUT": "x11"},
             False, False, False),
            ("neither X nor a device folder", {"TASTFANG_EVDEV_DIR": str(missing)}, True, True, True),
            ("ZEB_INPUT=evdev without a device folder", {"TASTFANG_EVDEV_DIR": str(missing), "ZEB_INPUT": "evdev"},
             True, True, True),
        ]
        for name, extra, started, evdev, told in rows:
            env = dict(base, **extra)
            result = subprocess.run([str(BIN / "inputhook_client")], env=env, input="quit\n",
                                    capture_output=True, text=True, timeout=30)
            if started:
                if result.returncode != 0 or "ready" not in result.stdout or "bye" not in result.stdout:
                    raise TestFailure(f"{name}: client did not run (rc {result.returncode}, "
                                      f"{result.stdout!r}, {result.stderr!r})")
            elif result.returncode == 0 or "SETTHEHOOK abgelehnt" not in result.stderr:
                raise TestFailure(f"{name}: not refused (rc {result.returncode}, {result.stderr!r})")
            if (EVDEV in result.stderr) != evdev:
                raise TestFailure(f"{name}: evdev {'not ' if evdev else ''}named on stderr: {result.stderr!r}")
            if result.stderr.count(MISSING) != (1 if told else 0) or (told and str(missing) not in result.stderr):
                raise TestFailure(f"{name}: the missing folder {'not ' if told else ''}told once: {result.stderr!r}")
            print(f"ok: {name}")

        # The library and its reader copied without the module, found first
        # through LD_LIBRARY_PATH.
        alone = Path(workdir) / "ohne-modul"
        alone.mkdir()
        for name in ("libtastfang.so", "tastfang_reader"):
            shutil.copy2(BIN.parent / "lib" / name, alone / name)
        session = XSession(workdir, window_manager=False)
        try:
            rows = [
                # name, environment, started
                ("no module, no display: refused", {"TASTFANG_EVDEV_DIR": str(devices)}, False),
                ("no module, ZEB_INPUT=evdev: refused", {"TASTFANG_EVDEV_DIR": str(devices), "ZEB_INPUT": "evdev"},
                 False),
                ("no module, Wayland session with an X display: the X server's path",
                 {"TASTFANG_EVDEV_DIR": str(devices), "XDG_SESSION_TYPE": "wayland", "DISPLAY": session.display},
                 True),
            ]
            for name, extra, started in rows:
                env = dict(base, LD_LIBRARY_PATH=str(alone), **extra)
                result = subprocess.run([str(BIN / "inputhook_client")], env=env, input="quit\n",
                                        capture_output=True, text=True, timeout=30)
                if started != (result.returncode == 0 and "ready" in result.stdout):
                    raise TestFailure(f"{name}: {'not ' if started else ''}started (rc {result.returncode}, "
                                      f"{result.stdout!r}, {result.stderr!r})")
                if result.stderr.count(NO_MODULE) != 1 or str(alone) not in result.stderr:
                    raise TestFailure(f"{name}: the missing module not told once: {result.stderr!r}")
                if EVDEV in result.stderr:
                    raise TestFailure(f"{name}: evdev named as read: {result.stderr!r}")
                print(f"ok: {name}")
        finally:
            session.close()


if __name__ == "__main__":
    main_guard(test)
