"""The history of a real day: keys typed and clicks made with xdotool into
another window are written at the minute's turn, and the export from the
command line (without a display) gives the day's counts exactly as the
activity line does; a SIGTERM writes the minute begun. The history file is
the user's alone."""

import csv
import io
import os
import stat
import subprocess
from pathlib import Path

from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

SETTINGS = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "StandBy": "-"},
               Grenzen={"MaxKeys": 0, "MaxKeysStunde": 0, "MaxKeysTag": 0,
                        "MaxKlicks": 0, "MaxKlicksStunde": 0, "MaxKlicksTag": 0},
               Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})


def export(sc, *argv, to="-"):
    """The export's rows, written to the standard output or to the file `to`."""
    env = {k: v for k, v in sc.program_env().items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    done = subprocess.run([str(sc.install.exe), "--statistik-export", str(to), *argv], env=env,
                          capture_output=True, timeout=30)
    if done.returncode != 0:
        raise TestFailure(f"export ended with {done.returncode}: {done.stderr.decode()}")
    text = done.stdout if to == "-" else Path(to).read_bytes()
    return list(csv.DictReader(io.StringIO(text.decode("utf-8"))))


def today_row(sc):
    day = sc.program_day()
    rows = [r for r in export(sc, "--von", day) if r["datum"] == day]
    return rows[0] if rows else None


def written(sc, want_keys):
    row = today_row(sc)
    return row if row and int(row["tasten"]) >= want_keys else None


def test():
    with Scenario("statistik", SETTINGS) as sc:
        # The program's clock begins early in a minute, so that no turn comes
        # before the test has typed; the turn the test needs it brings forward.
        zeb = sc.start(clock_lead=58, movable_clock=True)
        sc.session.wait_window(MAIN_TITLE)
        editor = subprocess.Popen(["xmessage", "-geometry", "400x200+700+50", "Hier wird getippt"],
                                  env=sc.session.env)
        try:
            wid = sc.session.wait_window("^xmessage$")
            sc.session.activate(wid)
            sc.session.type_text("Guten Morgen, hier wird gearbeitet.", delay_ms=100)
            for _ in range(3):
                sc.session.click_at(wid, 20, 20)
            wait_for(lambda: zeb.activity()["klicks_tag"] >= 3, what="the clicks counted")
            counted = zeb.activity()
            # Written at the next minute's turn.
            sc.clock.skip_to_turn(lead=3)
            row = wait_for(lambda: written(sc, counted["tasten_tag"]), timeout=75, interval=1,
                           what="the day written at the minute's turn")
            now = zeb.activity()
            if (int(row["tasten"]), int(row["klicks"])) != (now["tasten_tag"], now["klicks_tag"]):
                raise TestFailure(f"export {row['tasten']} keys, {row['klicks']} clicks; activity line "
                                  f"{now['tasten_tag']} keys, {now['klicks_tag']} clicks")
            minutes = export(sc, "--von", row["datum"], "--minuten")
            if sum(int(m["tasten"]) for m in minutes) != now["tasten_tag"]:
                raise TestFailure(f"the minutes add up to {sum(int(m['tasten']) for m in minutes)} keys")
            print(f"ok: export {row['tasten']} keys, {row['klicks']} clicks = activity line")

            # A SIGTERM in the middle of a minute: that minute is written too.
            sc.session.activate(wid)
            sc.session.type_text("Feierabend", delay_ms=100)
            wait_for(lambda: zeb.activity()["tasten_tag"] >= now["tasten_tag"] + 10, what="the last keys")
            last = zeb.activity()
            zeb.proc.terminate()
            zeb.wait(30)
            path = sc.session.workdir / ".local/state/zeb-lockerhand/verlauf.sqlite"
            # Closed last, the program's connection leaves no log beside the file.
            for rest in ("-wal", "-shm"):
                if os.path.exists(f"{path}{rest}"):
                    raise TestFailure(f"after SIGTERM {path.name}{rest} is left beside the history file")
            row = today_row(sc)
            if int(row["tasten"]) != last["tasten_tag"]:
                raise TestFailure(f"after SIGTERM the export holds {row['tasten']} keys, the program "
                                  f"counted {last['tasten_tag']}")
            mode = stat.S_IMODE(os.stat(path).st_mode)
            if mode != 0o600:
                raise TestFailure(f"the history file has mode {mode:o}")
            print(f"ok: after SIGTERM {row['tasten']} keys written, no log left beside the file; file mode 600")
        finally:
            editor.kill()


if __name__ == "__main__":
    main_guard(test)
