"""The change to summer time keeps the last hour's keys.

The program runs in Europe/Berlin on a clock set by libfaketime (for the
program alone) to half a minute before 02:00 on the day the clocks go
forward. Keys typed at 01:59 must still be in the hourly window after the
clock has jumped to 03:00, half a real minute later: SIGUSR1's line reads
tasten_stunde=20 at 03:00:02, with the current minute's slot empty again.
"""

import calendar
import subprocess
from pathlib import Path

from zebharness import MAIN_TITLE, ProgramClock, Scenario, TestFailure, ini, main_guard, wait_for

KEYS = 20
ZONE = "Europe/Berlin"
# The program starts at 01:59:35 CET on 31 March 2024; at 02:00 the clock
# jumps to 03:00 CEST; it is asked at 03:00:02.
LEAD = 25
CHANGE_UTC = calendar.timegm((2024, 3, 31, 1, 0, 0))
READ_UTC = CHANGE_UTC + 2


def activity_if(zeb, condition):
    """The activity line when condition holds for it, else None."""
    activity = zeb.activity()
    return activity if condition(activity) else None


def test():
    if not Path("/usr/share/zoneinfo", ZONE).is_file():
        raise TestFailure(f"no zone file for {ZONE}")
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "StandBy": "-"},
                   Grenzen={"MaxKeys": 0, "MaxKeysStunde": 0, "MaxKeysTag": 0,
                            "MaxKlicks": 0, "MaxKlicksStunde": 0, "MaxKlicksTag": 0},
                   Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
    with Scenario("summer-time", settings) as sc:
        clock = ProgramClock(LEAD, turn=CHANGE_UTC)
        zeb = sc.start(extra_env={**clock.env, "TZ": ZONE})
        sc.session.wait_window(MAIN_TITLE)
        editor = subprocess.Popen(["xmessage", "-geometry", "400x200+700+50", "Hier wird getippt"],
                                  env=sc.session.env)
        try:
            sc.session.activate(sc.session.wait_window("^xmessage$"))
            sc.session.run([str(sc.build_bin / "inputhook_burst"), "keys", str(KEYS)])
            before = wait_for(lambda: activity_if(zeb, lambda a: a["tasten_minute"] >= KEYS),
                              what=f"{KEYS} keys counted")
            if clock.now() > CHANGE_UTC - 2:
                raise TestFailure("the keys were counted too close to 02:00 to tell the minutes apart")
            if before["tasten_stunde"] != KEYS:
                raise TestFailure(f"before the change: {before}")

            wait_for(lambda: clock.now() >= READ_UTC, timeout=60, interval=0.2, what="03:00:02 on the program's clock")
            after = wait_for(lambda: activity_if(zeb, lambda a: a["tasten_minute"] == 0),
                             timeout=10, interval=0.5, what="the minute of 01:59 rolled over")
            if after["tasten_stunde"] != KEYS or after["tasten_tag"] != KEYS:
                raise TestFailure(f"at 03:00:02 the keys of 01:59 are gone: {after}")
            print(f"ok: {before} at 01:59, {after} at 03:00:02")
        finally:
            editor.kill()


if __name__ == "__main__":
    main_guard(test)
