"""Shows ZEB_LOHA on a virtual X server where no display is set.

Starts Xvfb and a window manager, runs the program with its data beside it,
writes a screenshot once its window is up, and keeps it running until the
program ends or the user presses Ctrl+C.
"""

import argparse
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from zebharness import MAIN_TITLE, TestFailure, XSession  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--screenshot", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="zeb-run-") as tmp:
        session = XSession(tmp)
        print(f"Virtueller X-Server: DISPLAY={session.display}")
        proc = subprocess.Popen([args.exe], env=session.env)
        try:
            try:
                session.wait_window(MAIN_TITLE, timeout=30)
                # The welcome pages follow the main window on a first start.
                try:
                    session.wait_window("^Willkommen", timeout=3)
                except TestFailure:
                    pass
                time.sleep(1.0)  # let the window paint before the picture is taken
                shot = session.screenshot(args.screenshot)
                print(f"Bildschirmfoto des Programms: {shot}")
            except TestFailure as failure:
                print(f"Das Programmfenster erschien nicht: {failure}", file=sys.stderr)
            print("ZEB_LOHA läuft. Beenden mit Strg+C.")
            proc.wait()
        except KeyboardInterrupt:
            proc.send_signal(signal.SIGTERM)
            proc.wait(10)
        finally:
            session.close()
    return proc.returncode or 0


if __name__ == "__main__":
    sys.exit(main())
