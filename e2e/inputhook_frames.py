"""Presses on a window manager's frame are no clicks: with openbox managing
a client window, a press on its title bar, its border or its bottom handle
counts nothing, a press inside the window counts one. The
counting client reads the input as the program does.
Usage: inputhook_frames.py <bin dir> [record|xinput2]"""

import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from hookclient import hook_session  # noqa: E402
from zebharness import TestFailure, main_guard, wait_for  # noqa: E402

BIN = Path(sys.argv[1])
BACKEND = sys.argv[2] if len(sys.argv) > 2 else "record"


def client_area(session, wid):
    out = session.run(["xwininfo", "-id", wid]).stdout
    value = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))  # noqa: E731
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))


def frame_extents(session, wid):
    out = session.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"]).stdout
    numbers = [int(n) for n in re.findall(r"\d+", out.split("=", 1)[-1])]
    if len(numbers) != 4:
        raise TestFailure(f"no frame extents: {out!r}")
    return numbers  # left, right, top, bottom


def test():
    with hook_session("inputhook-frames-", BIN, BACKEND, window_manager=True) as (session, start_client):
        window = subprocess.Popen(["xmessage", "-geometry", "400x200+200+200", "Fenster zum Klicken"],
                                  env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wid = session.wait_window("^xmessage$")
            wait_for(lambda: "=" in session.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"]).stdout,
                     what="the frame around the window")
            x, y, w, h = client_area(session, wid)
            left, right, top, bottom = frame_extents(session, wid)
            if top < 5:
                raise TestFailure(f"no title bar to click: extents {left, right, top, bottom}")
            client = start_client()

            rows = [
                ("a press inside the window counts one", (x + w // 2, y + 20), 1, 1),
                ("a press on the title bar counts nothing", (x + w // 2, y - top // 2), 1, 0),
                # Only the title's label: the buttons at its ends would iconify or close the window.
                ("a press on the frame's left border counts nothing", (x - 1, y + h // 2), 1, 0),
                ("a press on the bottom handle counts nothing", (x + w // 2, y + h + bottom // 2), 1, 0),
                ("a right press inside the window counts one", (x + 30, y + 30), 3, 1),
                ("a second press on the title bar counts nothing", (x + 40, y - top // 2), 1, 0),
                ("a press inside the window again counts one", (x + w // 3, y + h // 2), 1, 1),
            ]
            for name, (px, py), button, expected in rows:
                before = client.settled_counts()
                # The key after the press is read after it: once the key is
                # counted, the press has been decided.
                session.run(["xdotool", "mousemove", str(px), str(py), "click", str(button), "key", "shift"])
                want = dict(before, taste=before["taste"] + 1)
                if button == 1:
                    want["links"] += expected
                else:
                    want["rechts"] += expected
                got = client.settled_counts(want)
                if got != want:
                    raise TestFailure(f"{name} at {px},{py}: counts {got}, expected {want}")
                print(f"ok: {name}")
            client.quit()
        finally:
            if window.poll() is None:
                window.kill()


if __name__ == "__main__":
    main_guard(test)
