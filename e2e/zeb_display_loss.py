"""The X server goes away under the running program (a crash of the
server, a logout without a session manager).

What the user changed in a dialog is in the settings file as soon as the
dialog's OK is pressed, so the loss of the display loses nothing; the
program then ends on its own with a status that says so (not a signal, not
an abort) and nothing complains about the wrong thread.
"""

import signal
import subprocess

from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

PERSONAL = "^Persönliche Daten$"
SB_PERSON = (256 + 19, 4 + 19)
WRONG_THREAD = ("another thread", "terminate called", "Resource deadlock", "Aborted", "core dumped")


def lose_display(round_no, how):
    with Scenario(f"display-loss-{round_no}", ini(User={"ShowInfo": "-"})) as sc:
        proc = sc.start()
        main = sc.session.wait_window(MAIN_TITLE)
        sc.session.activate(main)
        sc.session.click_at(main, *SB_PERSON)
        dialog = sc.session.wait_window(PERSONAL)
        sc.session.activate(dialog)
        sc.session.key("ctrl+a", "BackSpace")
        sc.session.type_text(f"Erika Muster {round_no}")
        sc.session.key("Return")  # OK
        sc.session.wait_no_window(PERSONAL)
        def name_written():
            return sc.install.ini.exists() and sc.install.ini_values().get("User", {}).get("Name")
        try:
            wait_for(lambda: name_written() == f"Erika Muster {round_no}", timeout=5,
                     what="the name in the settings file right after OK")
        except TestFailure as failure:
            raise TestFailure(f"{failure}; the file holds {name_written()!r}") from failure
        # Input keeps the reader busy while the server goes away.
        typist = subprocess.Popen([str(sc.build_bin / "inputhook_burst"), "keys", "100000"],
                                  env=sc.session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: sc.session.xdotool("getactivewindow"), what="the server under input")

        sc.session.xvfb.send_signal(how)  # SIGTERM: an orderly server shutdown; SIGKILL: a crash
        sc.session.xvfb.wait(10)
        typist.wait(10)
        try:
            code = proc.wait(20)
        except Exception as error:
            raise TestFailure("the program still runs 20 s after its display went away") from error
        log = proc.output()
        if not 0 < code < 128:
            raise TestFailure(f"ended with status {code} after the display went away:\n{log}")
        for text in WRONG_THREAD:
            if text in log:
                raise TestFailure(f"{text!r} on stderr after the display went away:\n{log}")
        values = sc.install.ini_values()
        if values["User"]["Name"] != f"Erika Muster {round_no}" or sum(len(v) for v in values.values()) != 19:
            raise TestFailure(f"settings after the loss: {values}")
        print(f"ok: round {round_no} ({how.name}): status {code}, stderr clean, name kept")


def test():
    # The fault showed only some of the time: a few rounds of each kind.
    for round_no in range(1, 7):
        lose_display(round_no, signal.SIGTERM if round_no % 2 else signal.SIGKILL)


if __name__ == "__main__":
    main_guard(test)
