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


def stop_like_ctrl_c(signum, frame):
    raise KeyboardInterrupt


def main():
    # A closed terminal or a `kill` ends the program before its X server,
    # as Ctrl+C does, and leaves no temporary folder behind.
    signal.signal(signal.SIGTERM, stop_like_ctrl_c)
    signal.signal(signal.SIGHUP, stop_like_ctrl_c)
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--screenshot", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="zeb-run-") as tmp:
        # The program first, then its X server: the server stays out of
        # the terminal's process group, which Ctrl+C and a hang-up reach.
        session = XSession(tmp, own_process_group=True)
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
    # Ended by a signal: the shell's way of saying so (130 for Ctrl+C).
    return 128 - proc.returncode if proc.returncode < 0 else proc.returncode


if __name__ == "__main__":
    sys.exit(main())
