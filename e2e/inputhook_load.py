"""Keys sent as fast as the X server takes them while every CPU is busy:
the library's default backend counts each of them, round after round. The
server thins out the RECORD stream of a client that reads late on such a
machine, so this is what the default must stand.
Usage: inputhook_load.py <bin dir> [rounds] [busy loops] [keys]"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from hookclient import busy_loops, flood_count  # noqa: E402
from zebharness import TestFailure, main_guard  # noqa: E402

BIN = Path(sys.argv[1])
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
BUSY = int(sys.argv[3]) if len(sys.argv) > 3 else 15
KEYS = int(sys.argv[4]) if len(sys.argv) > 4 else 50000


def test():
    with busy_loops(BUSY):
        counted = [flood_count(BIN, None, KEYS) for _ in range(ROUNDS)]
    if any(c != KEYS for c in counted):
        raise TestFailure(f"{KEYS} keys under {BUSY} busy loops, counted: {counted}")
    print(f"ok: {KEYS} keys under {BUSY} busy loops counted exactly in {ROUNDS} rounds")


if __name__ == "__main__":
    main_guard(test)
