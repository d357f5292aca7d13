"""The window "Statistik" after a working day of real use. The program's
clock starts at 08:00 and the test walks through the day to 17:00: in each
hour it types and clicks with xdotool (amounts that differ, four hours
over the hour limit for keys or clicks, a lunch hour without input) and
lets the limit reminders come where the day has them: two answered with an
exercise, two put off. Between the bursts the clock moves on as if
the time had passed without input; the program must count such a jump as
an idle gap, each minute once. A history of earlier days is already in the
file. The window opens from the tray menu, the chart library is loaded only
then, and its three views are photographed. The history then holds every
hour as it was typed, and the export from the command line gives the day's
keys and clicks as the activity line does."""

import random
import sqlite3
import subprocess
from datetime import datetime, time, timedelta

from zeb_statistik import export
from zeb_tray import icon_in_tray, menu_choice
from zebharness import EXERCISE_TITLE, MAIN_TITLE, Scenario, TestFailure, ini, main_guard, today_at, wait_for

ZONE = "Europe/Berlin"
LIMIT_TITLE = "^Belastungsgrenze überschritten$"
REMINDERS = "^(Pause-Intervall verstrichen|Übungs-Intervall verstrichen|Belastungsgrenze überschritten)$"
STATISTIK_TITLE = "^Statistik$"
# Without the ten-finger factor a key weighs two: 50 keys reach the hour's
# 100. The editor in full screen holds a reminder back until the test lets
# it come by leaving full screen. No intervals: one falling due at the
# tick a limit reminder could come would show instead of it.
SETTINGS = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "StandBy": "-",
                     "RuheBeiVollbild": "+"},
               Grenzen={"MaxKeysStunde": 100, "MaxKlicksStunde": 10},
               Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
# Menu: Hauptfenster zeigen, Programm aktiv, Pause 30, Pause 60, Vollbild, Statistik..., Programm beenden
STATISTIK_ENTRY = 6

# The day: (time of the burst, keys, clicks, the limit reminder after it:
# its time and whether its exercise is taken). Bursts lie more than an hour
# apart wherever two together would reach a limit, which looks at the last
# 60 minutes; 09:10 and 13:20 are over it by their keys, 11:20 and 16:35 by
# their clicks. No input at lunch. Each reminder comes in another minute of
# the hour than the one before: one a minute at most, by the minute of the
# hour.
DAY = [
    ("08:00", 36, 4, None),
    ("09:10", 64, 3, ("09:30", True)),
    ("10:15", 22, 2, None),
    ("11:20", 40, 12, ("11:45", True)),
    ("13:20", 58, 5, ("13:50", False)),
    ("14:25", 30, 5, None),
    ("15:30", 26, 3, None),
    ("16:35", 30, 11, ("16:55", False)),
]
WORDS = "guten morgen der bericht wartet noch auf die zahlen vom montag und die post ist auch schon da "


def text_of(keys):
    """Lower-case letters and spaces only: one key each, no shift."""
    return (WORDS * (keys // len(WORDS) + 1))[:keys]


def charts_loaded(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return "libQt6Charts" in maps.read()


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def earlier_days(path, clock):
    """Ten months of earlier working days before the program's today, with
    a few exercise reminders each, straight into the file the program made."""
    rng = random.Random(25)
    today = clock.local().date()
    rows = []
    for back in range(1, 300):
        day = today - timedelta(days=back)
        if day.weekday() >= 5:
            continue
        start = datetime.combine(day, time(8, 0), clock.zone)
        offset = int(start.utcoffset().total_seconds() // 60)
        for minute in range(0, 8 * 60, 3):
            keys = rng.randint(0, 40 + back % 60)
            reminder = (1, 2, 4)[minute // 99 % 3] if minute % 99 == 0 else 0
            taken = reminder if rng.random() < 0.6 else 0
            rows.append((int(start.timestamp() // 60) + minute, offset, keys, 2 * keys, keys // 6, keys // 6,
                         reminder, taken))
    db = sqlite3.connect(path, timeout=5)
    db.executemany("INSERT INTO minuten(minute, versatz, tasten, tasten_gewichtet, klicks, klicks_gewichtet, "
                   "erinnerungen, uebungen) VALUES(?, ?, ?, ?, ?, ?, ?, ?)", rows)
    db.commit()
    db.close()


BITS = {"pause": 1, "uebung": 2, "grenze": 4}


def stored_minute(path, minute):
    """(keys, clicks, reminders) of a UTC minute in the history, or None."""
    db = sqlite3.connect(path, timeout=5)
    try:
        return db.execute("SELECT tasten, klicks, erinnerungen FROM minuten WHERE minute = ?", (minute,)).fetchone()
    finally:
        db.close()


def settled_shot(sc, label, wid, unlike=None):
    """A picture of the window once it stands still: two in a row alike,
    not of one colour, and unlike the view before. Returns its signature."""
    last = None

    def still():
        nonlocal last
        path = sc.session.screenshot(sc.artefacts / f"{label}.png", wid)
        signature, spread = sc.session.run(["identify", "-format", "%# %[fx:standard_deviation]",
                                            str(path)]).stdout.split()
        settled = signature == last and signature != unlike and float(spread) > 0.01
        last = signature
        return path if settled else None

    print(f"screenshot: {wait_for(still, timeout=30, interval=0.1, what=f'the picture {label} to stand still')}")
    return last


def clock_at(text):
    hour, minute = text.split(":")
    return int(hour), int(minute)


class Minute:
    """What the test did in one minute of the program's clock."""

    def __init__(self):
        self.keys = self.clicks = 0
        self.reminder = ""  # the kind shown, as the export names it
        self.taken = False

    def stored(self):
        """As stored_minute() must read it once the minute is written."""
        return (self.keys, self.clicks, BITS[self.reminder] if self.reminder else 0)

    def exported(self):
        """As the minutes' export must give it."""
        return (self.keys, self.clicks, 2 * self.keys, self.clicks, self.reminder,
                self.reminder if self.taken else "", "0")


class Workday:
    """The test's side of the day: what it did, minute by minute."""

    def __init__(self, sc, zeb, editor, path):
        self.sc, self.zeb, self.editor, self.path = sc, zeb, editor, path
        self.minutes = {}  # UTC minute: Minute
        self.current = int(sc.clock.now() // 60)

    def keys(self):
        return sum(m.keys for m in self.minutes.values())

    def clicks(self):
        return sum(m.clicks for m in self.minutes.values())

    def here(self):
        """The minute acted in now; fails when the clock has left it."""
        if int(self.sc.clock.now() // 60) != self.current:
            raise TestFailure(f"the clock has left {self.sc.clock.local(self.current * 60):%H:%M} before the test "
                              f"was through with it")
        return self.minutes.setdefault(self.current, Minute())

    def full_screen(self, on):
        session = self.sc.session
        if on:
            session.activate(self.editor)
        session.run(["wmctrl", "-i", "-r", self.editor, "-b", ("add" if on else "remove") + ",fullscreen"])
        wait_for(lambda: ("_NET_WM_STATE_FULLSCREEN" in session.run(
            ["xprop", "-id", self.editor, "_NET_WM_STATE"]).stdout) == on, what="the editor's full screen")

    def counted(self, what):
        """Waits until the activity line counts all the test sent."""
        want = (self.keys(), self.clicks())
        wait_for(lambda: (lambda a: (a["tasten_tag"], a["klicks_tag"]))(self.zeb.activity()) == want,
                 interval=0.2, what=f"{what} counted")

    def move_to(self, text):
        """The clock on to `text`, and the program seen there: the history
        has written the minute acted in last, which it does at the first
        tick of a later minute. The jump counts as an idle gap: the minute's
        window is empty, the hour's holds the last 60 minutes, the day's all
        of it."""
        left, last = self.current, self.here()
        self.current = int(self.sc.clock.move_to(*clock_at(text), second=1) // 60)
        try:
            wait_for(lambda: stored_minute(self.path, left) == last.stored(), timeout=30, interval=0.1,
                     what=f"the minute before written after the clock moved to {text}: {last.stored()}")
        except TestFailure as failure:
            raise TestFailure(f"{failure}; the history holds {stored_minute(self.path, left)}") from None
        hour = [m for at, m in self.minutes.items() if self.current - 60 < at <= self.current]
        counted = self.zeb.activity()
        seen = tuple(counted[f"{kind}_{window}"] for kind in ("tasten", "klicks")
                     for window in ("minute", "stunde", "tag"))
        gap = (0, sum(m.keys for m in hour), self.keys(), 0, sum(m.clicks for m in hour), self.clicks())
        if seen != gap:
            raise TestFailure(f"after the jump to {text} the activity line counts (minute, hour, day) keys "
                              f"{seen[:3]}, clicks {seen[3:]}; after an idle gap keys {gap[:3]}, clicks {gap[3:]}")

    def burst(self, text, keys, clicks):
        if self.minutes:
            self.move_to(text)
        elif f"{self.sc.clock.local():%H:%M}" != text:
            raise TestFailure(f"the day begins at {self.sc.clock.local():%H:%M:%S}, not in {text}")
        session = self.sc.session
        session.type_text(text_of(keys), delay_ms=30)
        session.run(["xdotool", "mousemove", "--window", self.editor, "20", "20",
                     "click", "--repeat", str(clicks), "--delay", "60", "1"])
        minute = self.minutes.setdefault(self.current, Minute())
        minute.keys += keys
        minute.clicks += clicks
        self.counted(f"{keys} keys and {clicks} clicks of {text}")
        self.here()

    def reminder(self, text, taken, stay_out=False):
        """At `text` the editor leaves full screen and the limit reminder
        waiting comes; it is taken up (the exercise dialog) or put off."""
        self.move_to(text)
        self.full_screen(False)
        session = self.sc.session
        wid = session.wait_window(REMINDERS, timeout=30)
        if not session.windows(LIMIT_TITLE):
            raise TestFailure(f"at {text} came {session.window_title(wid)!r}, not the limit reminder")
        minute = self.here()
        if not any(m.reminder for m in self.minutes.values()):
            self.sc.shot("erste-erinnerung", wid)
        # Answered without input the program counts: a key pressed while a
        # reminder stands open is not counted, but one that closes it may
        # reach the program only after, and be counted then. The exercise
        # button takes a key sent to the reminder alone (while another
        # window has the focus, so that it goes by the server, not as
        # input); the dialogs close as the window manager's close button
        # closes them.
        if taken:
            session.activate(self.editor)
            session.xdotool("key", "--window", wid, "Return")  # the exercise button has the focus
            dialog = session.wait_window(EXERCISE_TITLE)
            session.close_request(dialog)
            session.wait_no_window(EXERCISE_TITLE)
        else:
            session.close_request(wid)
        session.wait_no_window(REMINDERS)
        minute.reminder, minute.taken = "grenze", taken
        if not stay_out:
            self.full_screen(True)
        self.here()


def check_history(sc, day, work):
    """The minutes of the day in the export: each minute acted in once, as
    it was done, each reminder as it was answered; the hours add up."""
    zone = sc.clock.zone
    stored = {}
    for row in export(sc, "--von", day, "--bis", day, "--minuten", to=sc.session.workdir / "minuten.csv"):
        at = datetime.fromisoformat(row["zeit"])
        minute = int(at.timestamp() // 60)
        if minute in stored:
            raise TestFailure(f"minute {row['zeit']} exported twice")
        if at.utcoffset() != datetime.fromtimestamp(at.timestamp(), zone).utcoffset():
            raise TestFailure(f"minute {row['zeit']} kept with another offset than {ZONE}'s")
        stored[minute] = tuple(int(row[k]) for k in ("tasten", "klicks", "tasten_gewichtet", "klicks_gewichtet")) \
            + (row["erinnerungen"], row["uebungen"], row["monitor_aus"])
    want = {at: m.exported() for at, m in work.minutes.items()}
    if stored != want:
        def show(rows):
            return "\n".join(f"  {sc.clock.local(at * 60):%H:%M} {v}" for at, v in sorted(rows.items()))
        raise TestFailure(f"the day's minutes in the export:\n{show(stored)}\nwhat the test did:\n{show(want)}")
    hours = {}
    for at, m in work.minutes.items():
        hour = hours.setdefault(sc.clock.local(at * 60).hour, [0, 0])
        hour[0] += m.keys
        hour[1] += m.clicks
    print("ok: the minutes as done, each once; hours " +
          ", ".join(f"{h:02}: {k} keys {c} clicks" for h, (k, c) in sorted(hours.items())))


def test():
    with Scenario("statistik-fenster", SETTINGS) as sc:
        # The program starts at 08:00:02 on its clock; the first burst
        # belongs to that minute, in which no reminder comes.
        zeb = sc.start(clock_lead=58, movable_clock=True, clock_turn=today_at(8, 1, ZONE), clock_zone=ZONE)
        sc.session.wait_window(MAIN_TITLE)
        path = sc.session.workdir / ".local/state/zeb-lockerhand/verlauf.sqlite"
        wait_for(lambda: path.exists(), what="the history file")
        earlier_days(path, sc.clock)
        tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
                                 "--width", "160", "--height", "32", "--SetDockType", "true"],
                                env=sc.session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        editor = subprocess.Popen(["xmessage", "-geometry", "400x200+700+80", "Hier wird getippt"],
                                  env=sc.session.env)
        try:
            icon = wait_for(lambda: icon_in_tray(sc.session), what="the icon in the tray")
            work = Workday(sc, zeb, sc.session.wait_window("^xmessage$"), path)
            work.full_screen(True)
            for at, keys, clicks, reminder in DAY:
                work.burst(at, keys, clicks)
                if reminder:
                    work.reminder(*reminder, stay_out=reminder is DAY[-1][3])

            # Still in the minute of the last reminder, so that no other
            # comes over the window. The right click on the icon and the
            # keys through the menu are input like any other.
            pid = zeb.proc.pid
            if charts_loaded(pid):
                raise TestFailure("the chart library is loaded before the window was opened")
            before = rss_mb(pid)
            menu_choice(sc, icon, STATISTIK_ENTRY)
            evening = work.here()
            evening.clicks += 1
            evening.keys += STATISTIK_ENTRY + 1
            window = sc.session.wait_window(STATISTIK_TITLE)
            if not charts_loaded(pid):
                raise TestFailure("the window opened without the chart library")
            sc.session.activate(window)
            shown = settled_shot(sc, "heute", window)
            sc.session.key("ctrl+Tab")
            shown = settled_shot(sc, "verlauf", window, unlike=shown)
            sc.session.key("ctrl+Tab")
            settled_shot(sc, "pausen", window, unlike=shown)
            evening.keys += 2 * 2  # ctrl+Tab twice
            if sc.session.windows(REMINDERS):
                raise TestFailure("a reminder came over the window before its pictures were taken")
            print(f"resident memory: {before:.1f} MB closed, {rss_mb(pid):.1f} MB with the window open")

            # Closing time: the window closed, the editor in front again, the
            # clock on to 17:00, where the history writes the minute before.
            sc.session.close_request(window)
            sc.session.wait_no_window(STATISTIK_TITLE)
            work.counted("the menu's click and keys")
            work.full_screen(True)
            work.move_to("17:00")
            day = sc.program_day()
            check_history(sc, day, work)
            counted = zeb.activity()
            rows = export(sc, "--von", day, "--bis", day, to=sc.session.workdir / "tag.csv")
            if [list(r)[:3] for r in rows] != [["datum", "tasten", "klicks"]] or rows[0]["datum"] != day:
                raise TestFailure(f"the export of {day}: {rows}")
            row = rows[0]
            got = tuple(int(row[k]) for k in ("tasten", "klicks", "erinnerungen", "uebungen", "aktive_minuten"))
            want = (counted["tasten_tag"], counted["klicks_tag"], sum(1 for m in work.minutes.values() if m.reminder),
                    sum(1 for m in work.minutes.values() if m.taken),
                    sum(1 for m in work.minutes.values() if m.keys or m.clicks))
            if (counted["tasten_tag"], counted["klicks_tag"]) != (work.keys(), work.clicks()) or got != want:
                raise TestFailure(f"export {got} (keys, clicks, reminders, exercises, active minutes); activity line "
                                  f"{counted['tasten_tag']} keys, {counted['klicks_tag']} clicks; the test sent "
                                  f"{work.keys()} keys, {work.clicks()} clicks; expected {want}")
            print(f"ok: export {row['tasten']} keys, {row['klicks']} clicks = activity line = sent; "
                  f"{row['erinnerungen']} reminders, {row['uebungen']} taken, {row['aktive_minuten']} active minutes")
        finally:
            editor.kill()
            tray.kill()


if __name__ == "__main__":
    main_guard(test)
