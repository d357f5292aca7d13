"""A history file an older program wrote (schema 1) under $XDG_STATE_HOME:
the export reads it as it is, the program started on it takes it over
without a notice or a pause, and the export afterwards gives the same days."""

import sqlite3
from contextlib import closing
from pathlib import Path

from zeb_statistik import export
from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

SETTINGS = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-"},
               Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
FIXTURE = Path(__file__).resolve().parent.parent / "verlauf/tests/data/verlauf-schema1.sql"
RANGE = ("--von", "2024-03-30", "--bis", "2024-06-11")


def version(path):
    with closing(sqlite3.connect(f"file:{path}?mode=ro", uri=True)) as db:
        return db.execute("PRAGMA user_version").fetchone()[0]


def test():
    with Scenario("statistik-uebernahme", SETTINGS) as sc:
        state = Path(sc.session.workdir) / "zustand"
        sc.session.env["XDG_STATE_HOME"] = str(state)
        path = state / "zeb-lockerhand/verlauf.sqlite"
        path.parent.mkdir(parents=True)
        with closing(sqlite3.connect(path)) as db:
            db.executescript(FIXTURE.read_text(encoding="utf-8"))
        before = export(sc, *RANGE)
        if version(path) != 1:
            raise TestFailure("the export changed the older file")
        june = [r for r in before if r["datum"] == "2024-06-10"]
        if not june or (june[0]["tasten"], june[0]["klicks"], june[0]["pausen"]) != ("115", "35", "1"):
            raise TestFailure(f"the older file exports {june}")

        zeb = sc.start()
        sc.session.wait_window(MAIN_TITLE)
        wait_for(lambda: version(path) == 2, what="the file taken over (schema 2)")
        # Minutes older than 400 days are folded into their days at start as
        # well: the days keep their figures either way.
        after = export(sc, *RANGE)
        if after != before:
            changed = [(a, b) for a, b in zip(before, after) if a != b]
            raise TestFailure(f"the days changed when the file was taken over: {changed[:3]}")
        if not zeb.running():
            raise TestFailure(f"the program {zeb.status()}")
        if "Verlauf angehalten" in zeb.output() or sc.session.windows("^Verlauf$"):
            raise TestFailure(f"the history paused or told of a fault:\n{zeb.output()}")
        print(f"ok: taken over to schema 2, {len(after)} days exported as before")


if __name__ == "__main__":
    main_guard(test)
