"""The window "Statistik" after a stretch of real use: keys and clicks from
xdotool, two exercise reminders (one taken up, one put off) and a history of
earlier days already in the file; the window opens from the tray menu, the
chart library is loaded only then, and its three views are photographed.
The export from the command line then gives the day's keys and clicks as the
activity line does, and the reminders as they were answered."""

import os
import random
import sqlite3
import subprocess
import time

from zeb_statistik import today_row, written
from zeb_tray import icon_in_tray, menu_choice
from zebharness import EXERCISE_TITLE, MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

REMINDERS = "^(Übungs-Intervall verstrichen|Belastungsgrenze überschritten)$"
STATISTIK_TITLE = "^Statistik$"
SETTINGS = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "StandBy": "-"},
               Grenzen={"MaxKeysStunde": 60, "MaxKlicksStunde": 4},
               Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 10})
# Menu: Hauptfenster zeigen, Programm aktiv, Pause 30, Pause 60, Vollbild, Statistik..., Programm beenden
STATISTIK_ENTRY = 6


def charts_loaded(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return "libQt6Charts" in maps.read()


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def earlier_days(path, now):
    """Ten months of earlier working days before `now` (the program's
    clock), straight into the file the program made."""
    rng = random.Random(25)
    db = sqlite3.connect(path, timeout=5)
    today = now // 86400 * 86400
    rows = []
    for day in range(1, 300):
        start = today - day * 86400
        if time.gmtime(start).tm_wday >= 5:
            continue
        for minute in range(8 * 60, 16 * 60, 3):
            keys = rng.randint(0, 40 + day % 60)
            rows.append((int(start // 60) + minute, 0, keys, 2 * keys, keys // 6, keys // 6))
    db.executemany("INSERT INTO minuten(minute, versatz, tasten, tasten_gewichtet, klicks, klicks_gewichtet) "
                   "VALUES(?, ?, ?, ?, ?, ?)", rows)
    db.commit()
    db.close()


def test():
    with Scenario("statistik-fenster", SETTINGS) as sc:
        # The program's clock begins early in a minute, so that no turn comes
        # before the test has typed; each turn the test needs (for a
        # reminder, for the history's write) it brings forward.
        zeb = sc.start(clock_lead=58, movable_clock=True)
        sc.session.wait_window(MAIN_TITLE)
        path = sc.session.workdir / ".local/state/zeb-lockerhand/verlauf.sqlite"
        wait_for(lambda: path.exists(), what="the history file")
        earlier_days(path, sc.program_time())
        tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
                                 "--width", "160", "--height", "32", "--SetDockType", "true"],
                                env=sc.session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        editor = subprocess.Popen(["xmessage", "-geometry", "400x200+700+80", "Hier wird getippt"],
                                  env=sc.session.env)
        try:
            icon = wait_for(lambda: icon_in_tray(sc.session), what="the icon in the tray")
            target = sc.session.wait_window("^xmessage$")
            sc.session.activate(target)
            sc.session.type_text("Der Tag beginnt mit einem Brief.", delay_ms=100)
            sc.session.click_at(target, 20, 20)

            # The first reminder (the hour limit, reached at once) is taken
            # up, the second (the exercise interval) put off. None comes in
            # the start minute, and one a minute at most.
            sc.clock.skip_to_turn(lead=3)
            reminder = sc.session.wait_window(REMINDERS, timeout=75)
            sc.shot("erste-erinnerung", reminder)
            sc.session.activate(reminder)
            sc.session.key("Return")  # the exercise button has the focus
            dialog = sc.session.wait_window(EXERCISE_TITLE)
            sc.session.activate(dialog)
            sc.session.key("alt+e")
            sc.session.wait_no_window(REMINDERS)
            sc.session.activate(target)
            sc.session.type_text("Zwischen den Erinnerungen wird weiter getippt.", delay_ms=100)
            sc.clock.skip_to_turn(lead=3)
            again = sc.session.wait_window(REMINDERS, timeout=75)
            sc.session.dismiss(again, REMINDERS)
            sc.session.activate(target)
            sc.session.type_text("Ende.", delay_ms=100)
            for _ in range(4):
                sc.session.click_at(target, 20, 20)

            pid = zeb.proc.pid
            if charts_loaded(pid):
                raise TestFailure("the chart library is loaded before the window was opened")
            before = rss_mb(pid)
            menu_choice(sc, icon, STATISTIK_ENTRY)
            window = sc.session.wait_window(STATISTIK_TITLE)
            if not charts_loaded(pid):
                raise TestFailure("the window opened without the chart library")
            time.sleep(0.5)  # the first paint of the charts
            sc.shot("heute", window)
            sc.session.activate(window)
            sc.session.key("ctrl+Tab")
            time.sleep(0.5)
            sc.shot("verlauf", window)
            sc.session.key("ctrl+Tab")
            time.sleep(0.5)
            sc.shot("pausen", window)
            print(f"resident memory: {before:.1f} MB closed, {rss_mb(pid):.1f} MB with the window open")

            # Written at the next minute's turn, without input meanwhile.
            sc.clock.skip_to_turn(lead=3)
            wait_for(lambda: written(sc, zeb.activity()["tasten_tag"]), timeout=75, interval=1,
                     what="the day written at the minute's turn")
            counted = zeb.activity()
            row = today_row(sc)
            if (int(row["tasten"]), int(row["klicks"])) != (counted["tasten_tag"], counted["klicks_tag"]):
                raise TestFailure(f"export {row['tasten']} keys, {row['klicks']} clicks; activity line "
                                  f"{counted['tasten_tag']} keys, {counted['klicks_tag']} clicks")
            if (int(row["erinnerungen"]), int(row["uebungen"])) != (2, 1):
                raise TestFailure(f"export {row['erinnerungen']} reminders, {row['uebungen']} exercises; "
                                  f"2 and 1 were answered")
            print(f"ok: export {row['tasten']} keys, {row['klicks']} clicks = activity line; 2 reminders, 1 taken")
        finally:
            editor.kill()
            tray.kill()


if __name__ == "__main__":
    main_guard(test)
