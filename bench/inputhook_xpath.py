"""CPU the hook client spends per key on the whole way from the X server to
the queued and delivered message, over one burst of synthetic taps on a
private Xvfb. Usage: inputhook_xpath.py <bin dir> [keys]"""

import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from hookclient import Client  # noqa: E402
from zebharness import XSession, wait_for  # noqa: E402

BIN = Path(sys.argv[1])
KEYS = int(sys.argv[2]) if len(sys.argv) > 2 else 50000


def proc_cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    return ticks / __import__("os").sysconf("SC_CLK_TCK")


def main():
    with tempfile.TemporaryDirectory(prefix="inputhook-xpath-") as workdir:
        session = XSession(workdir, window_manager=False, size="640x480x24")
        client = Client(BIN, session.env)
        try:
            def keystrokes():
                return client.counts()["taste"]

            cpu_before = client.cpu_us()
            server_before = proc_cpu_seconds(session.xvfb.pid)
            start = time.monotonic()
            subprocess.run([str(BIN / "inputhook_burst"), "keys", str(KEYS)], env=session.env, check=True)
            wait_for(lambda: keystrokes() >= KEYS, timeout=300, what=f"{KEYS} keystrokes")
            wall = time.monotonic() - start
            cpu_after = client.cpu_us()
            server_after = proc_cpu_seconds(session.xvfb.pid)
            counted = keystrokes()
            client.quit()
            per_key = (cpu_after - cpu_before) / KEYS
            print(f"keys sent {KEYS}, counted {counted}, wall {wall:.2f} s")
            print(f"client CPU per key (X server -> reader -> queue -> handler): {per_key:.3f} us")
            print(f"X server CPU per key (for comparison): {(server_after - server_before) * 1e6 / KEYS:.3f} us")
            return 0 if counted == KEYS else 1
        finally:
            if client.proc.poll() is None:
                client.proc.kill()
            session.close()


if __name__ == "__main__":
    sys.exit(main())
