"""The counting client of the input hook tests, spoken to over its stdin
and stdout: it registers a window, installs the hooks and counts messages
per input kind."""

import subprocess
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

from zebharness import TestFailure, XSession, wait_for


class Client:
    """The counting client, spoken to over its stdin and stdout."""

    def __init__(self, bin_dir, env):
        self.proc = subprocess.Popen([str(Path(bin_dir) / "inputhook_client")], env=env, text=True,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        line = self.proc.stdout.readline().strip()
        if line != "ready":
            self.proc.kill()
            raise TestFailure(f"client did not start: {line!r} {self.proc.stderr.read()!r}")

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        return self.proc.stdout.readline().split()

    def cpu_us(self):
        """CPU time the client has used, in microseconds."""
        return int(self.ask("cpu")[1])

    def counts(self):
        links, rechts, taste, other = (int(v) for v in self.ask("counts")[1:])
        return {"links": links, "rechts": rechts, "taste": taste, "other": other}

    def settled_counts(self, expected=None, timeout=20.0):
        """Counts once they equal expected, or once they stop changing for
        longer than the reader holds input back."""
        last = [None, time.monotonic()]

        def ready():
            now = self.counts()
            if expected is not None and now == expected:
                return now
            if now != last[0]:
                last[0], last[1] = now, time.monotonic()
                return None
            # Longer than the reader holds input back while it streams in.
            return now if time.monotonic() - last[1] > 1.5 else None

        return wait_for(ready, timeout, what=f"counts to settle at {expected}")

    def reader_pid(self):
        """The input reader the library started (a child of one of its threads)."""
        for task in Path(f"/proc/{self.proc.pid}/task").iterdir():
            children = (task / "children").read_text().split()
            if children:
                return int(children[0])
        raise TestFailure("the client has no input reader")

    def quit(self):
        if self.ask("quit") != ["bye"] or self.proc.wait(10) != 0:
            raise TestFailure(f"client did not end cleanly: {self.proc.stderr.read()!r}")


@contextmanager
def hook_session(prefix, bin_dir, backend="xinput2", window_manager=False, size="1024x768x24"):
    """A private X server and a way to start counting clients on it with the
    chosen backend (None: the library's default); yields (session, start_client). Clients still running at
    the end are killed, and the server is closed."""
    with tempfile.TemporaryDirectory(prefix=prefix) as workdir:
        session = XSession(workdir, window_manager=window_manager, size=size)
        env = dict(session.env)
        env.pop("TASTFANG_INPUT", None)
        if backend:
            env["TASTFANG_INPUT"] = backend
        clients = []

        def start_client():
            clients.append(Client(bin_dir, env))
            return clients[-1]

        try:
            yield session, start_client
        finally:
            for client in clients:
                if client.proc.poll() is None:
                    client.proc.kill()
            session.close()


@contextmanager
def busy_loops(count):
    """count shell loops that keep a CPU busy each, for as long as the block runs."""
    loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(count)]
    try:
        yield
    finally:
        for loop in loops:
            loop.kill()
            loop.wait()


def flood_count(bin_dir, backend, keys):
    """keys taps sent as fast as a private X server takes them to a fresh
    counting client of the backend; what it counted once the count settles."""
    with hook_session("inputhook-flood-", bin_dir, backend, size="640x480x24") as (session, start_client):
        client = start_client()
        subprocess.run([str(Path(bin_dir) / "inputhook_burst"), "flood", str(keys)], env=session.env,
                       check=True, timeout=300)
        got = client.settled_counts({"links": 0, "rechts": 0, "taste": keys, "other": 0}, timeout=120)
        client.quit()
        return got["taste"]
