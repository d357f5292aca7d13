"""A damaged history file at start: the program moves it aside as
verlauf.sqlite.defekt-<date>, says so once in a German message box, begins a
new history and runs as ever (the export reads the new file)."""

import time

from zeb_statistik import export
from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard

SETTINGS = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-"},
               Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})


def test():
    with Scenario("statistik-defekt", SETTINGS) as sc:
        folder = sc.session.workdir / ".local/state/zeb-lockerhand"
        folder.mkdir(parents=True)
        damaged = b"Das ist keine Datenbank.\n" * 400
        (folder / "verlauf.sqlite").write_bytes(damaged)
        zeb = sc.start()
        sc.session.wait_window(MAIN_TITLE)
        notice = sc.session.wait_window("^Verlauf$")
        sc.shot("hinweis", notice)
        sc.session.dismiss(notice, "^Verlauf$")
        aside = folder / f"verlauf.sqlite.defekt-{time.strftime('%Y-%m-%d')}"
        if not aside.exists() or aside.read_bytes() != damaged:
            raise TestFailure(f"the damaged file is not kept as {aside.name}: {sorted(p.name for p in folder.iterdir())}")
        if not zeb.running():
            raise TestFailure(f"the program {zeb.status()}")
        zeb.activity()  # it answers as ever
        rows = export(sc, "--von", time.strftime("%Y-%m-%d"))
        if len(rows) != 1:
            raise TestFailure(f"the new history exports {rows}")
        if sc.session.windows("^Verlauf$"):
            raise TestFailure("a second notice")
        print(f"ok: moved aside as {aside.name}, one notice, a new history")


if __name__ == "__main__":
    main_guard(test)
