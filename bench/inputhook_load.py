"""What each input backend counts of 50 000 keys sent as fast as the X server
takes them (a flush every 100 taps) while 15 loops keep the CPUs busy; each
round on a fresh private Xvfb with a fresh counting client.

  python3 bench/inputhook_load.py [--rounds 10] [--busy 15] [--keys 50000]
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from hookclient import busy_loops, flood_count  # noqa: E402
from zebharness import default_build_bin  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--busy", type=int, default=15)
    parser.add_argument("--keys", type=int, default=50000)
    args = parser.parse_args()
    bin_dir = default_build_bin()
    print(f"{args.keys} keys as fast as the server takes them, {args.busy} busy loops, {args.rounds} rounds")
    with busy_loops(args.busy):
        for label, backend in (("xinput2 (default)", None), ("record", "record")):
            counted = [flood_count(bin_dir, backend, args.keys) for _ in range(args.rounds)]
            exact = sum(c == args.keys for c in counted)
            print(f"{label:<18} exact in {exact} of {args.rounds}: {' '.join(str(c) for c in counted)}", flush=True)


if __name__ == "__main__":
    main()
