"""A locked screen counts as absence at once: with the screen saver active on
the session bus (a private bus with a stand-in service), a due reminder does
not come; once it reports the screen unlocked, the reminder follows."""

import subprocess
import time

from zebharness import (MAIN_TITLE, PAUSE_TITLE, Scenario, TestFailure, default_build_bin, hold_without, ini,
                        main_guard)


class PrivateBus:
    def __init__(self):
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                       stdout=subprocess.PIPE, text=True)
        self.address = self.daemon.stdout.readline().strip()
        if not self.address:
            raise TestFailure("dbus-daemon reported no address")

    def close(self):
        self.daemon.terminate()
        self.daemon.wait(5)


class LockService:
    """zeb_sperrdienst: owns the screen saver's and logind's names on the bus."""

    def __init__(self, address, locked):
        self.proc = subprocess.Popen([str(default_build_bin() / "zeb_sperrdienst"), address, "1" if locked else "0"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.proc.stdout.readline().strip() != "bereit":
            raise TestFailure("the stand-in service did not start")

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        # "gefragt" lines tell of the program's questions, not of commands.
        line = self.proc.stdout.readline().strip()
        while line == "gefragt":
            line = self.proc.stdout.readline().strip()
        if line != "ok":
            raise TestFailure(f"the stand-in service did not take {command!r}")

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(5)


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "StandBy": "+"},
                   Intervalle={"SeksPauseMax": 5, "SeksUebungMax": 0})
    bus = PrivateBus()
    try:
        service = LockService(bus.address, locked=True)
        try:
            with Scenario("lock", settings) as sc:
                # The private bus stands for the session bus (screen saver)
                # and the system bus (logind) alike.
                sc.session.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
                sc.session.env["DBUS_SYSTEM_BUS_ADDRESS"] = bus.address
                # The program's clock starts a few seconds before a minute's turn.
                sc.start(clock_lead=5, movable_clock=True)
                sc.session.wait_window(MAIN_TITLE)
                # Due after five seconds, but never in the start minute: the
                # locked screen must hold it back well into the next one.
                sc.clock.wait_after_start_minute(latest=40)
                hold_without(sc.session, PAUSE_TITLE, 10, "while the screen saver said the screen was locked")
                service.send("schoner 0")
                unlocked = time.monotonic()
                reminder = sc.session.wait_window(PAUSE_TITLE, timeout=15)
                print(f"ok: nothing while locked, the reminder {time.monotonic() - unlocked:.1f} s after unlocking")
                sc.shot("after-unlock")
                # Locked again (logind's hint this time) while it is open: it
                # is answered as usual, and the next one waits again.
                service.send("hinweis 1")
                sc.session.dismiss(reminder, PAUSE_TITLE)
                # One reminder a minute: the next is due at the turn.
                # The minute's turn need not be waited for in real time: the clock moves on
                # to a few seconds before it, as if the rest of the minute passed without input.
                sc.clock.skip_to_turn(3)
                sc.clock.wait_minute_change()
                hold_without(sc.session, PAUSE_TITLE, 8, "while logind said the session was locked")
                service.send("hinweis 0")
                sc.session.wait_window(PAUSE_TITLE, timeout=15)
        finally:
            service.close()
    finally:
        bus.close()


if __name__ == "__main__":
    main_guard(test)
