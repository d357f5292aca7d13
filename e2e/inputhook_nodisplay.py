"""SETTHEHOOK refuses when there is no X server to read: DISPLAY unset, or
naming a display nobody serves. The client must end non-zero, at once."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from zebharness import TestFailure, main_guard  # noqa: E402

BIN = Path(sys.argv[1])


def test():
    with tempfile.TemporaryDirectory(prefix="inputhook-nodisplay-") as workdir:
        runtime = Path(workdir) / "runtime"
        runtime.mkdir(mode=0o700)
        base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        # The X backend's refusal; where no X server answers, the automatic
        # choice would try evdev, which a machine with /dev/input has.
        base.update({"XDG_RUNTIME_DIR": str(runtime), "HOME": workdir, "ZEB_INPUT": "x11"})
        # .invalid never resolves, so this display can never be served.
        rows = [
            ("DISPLAY unset", {}),
            ("DISPLAY names no server", {"DISPLAY": "no-such-host.invalid:0"}),
            ("DISPLAY is garbage", {"DISPLAY": "not a display"}),
        ]
        for name, extra in rows:
            env = dict(base, **extra)
            result = subprocess.run([str(BIN / "inputhook_client")], env=env, input="",
                                    capture_output=True, text=True, timeout=30)
            if result.returncode == 0 or "ready" in result.stdout:
                raise TestFailure(f"{name}: client started (rc {result.returncode}, {result.stdout!r})")
            if "SETTHEHOOK abgelehnt" not in result.stderr:
                raise TestFailure(f"{name}: no refusal reported: {result.stderr!r}")
            print(f"ok: {name}")


if __name__ == "__main__":
    main_guard(test)
