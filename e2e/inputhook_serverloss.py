"""The X server goes away under the input reader: the library must not end
the process that loaded it (that is the program's own decision, on its main
thread). The counting client keeps answering, and UNSETTHEHOOK and a clean
exit still work; both an orderly server shutdown and a crash, each with
input arriving at that moment, for both backends.
Usage: inputhook_serverloss.py <bin dir>"""

import signal
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from hookclient import hook_session  # noqa: E402
from zebharness import TestFailure, main_guard, wait_for  # noqa: E402

BIN = Path(sys.argv[1])


def lose_server(backend, how):
    with hook_session("inputhook-serverloss-", BIN, backend, size="640x480x24") as (session, start_client):
        client = start_client()
        typist = subprocess.Popen([str(BIN / "inputhook_burst"), "keys", "100000"], env=session.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: client.counts()["taste"] > 0, what="keys from the burst")
        session.xvfb.send_signal(how)
        session.xvfb.wait(10)
        typist.wait(10)
        # The reader noticed the loss; the process must still be there.
        for _ in range(3):
            if client.proc.poll() is not None:
                raise TestFailure(f"{backend}, {how.name}: the client ended with {client.proc.returncode}: "
                                  f"{client.proc.stderr.read()!r}")
            client.counts()
        client.quit()
        print(f"ok: {backend}, server {how.name}: the client lives on and ends cleanly")


def test():
    for backend in ("record", "xinput2"):
        for how in (signal.SIGTERM, signal.SIGKILL):
            lose_server(backend, how)


if __name__ == "__main__":
    main_guard(test)
