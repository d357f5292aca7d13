"""Typing guard: the user types into another window and a reminder opens
meanwhile. It shows on top without taking the focus, so every key typed on
(spaces and Return among them, which would press its buttons) reaches the
text window; once no key has come for two seconds it takes the focus, and
Return answers it."""

import re
import subprocess
import threading
import time

from zebharness import EXERCISE_TITLE, MAIN_TITLE, PAUSE_TITLE, Scenario, TestFailure, ini, main_guard, wait_for

TEXT_TITLE = "^Textfenster$"
# Typed on while the reminder stands, about three seconds at 30 ms a key;
# Return between the lines (xdotool types a newline as Linefeed).
TYPED_ON = ["weiter im Text, mit Leerzeichen", "und Return dazwischen", "bis hier "]
QUIET_S = 2.0
# _MOTIF_WM_HINTS of a reminder: moved, a border and a title, no buttons.
MOVE, BORDER, TITLE = 0x4, 0x2, 0x8


def stacking(session):
    """Client windows bottom to top, as the window manager stacks them."""
    out = session.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).stdout
    return [int(w, 16) for w in out.split("#", 1)[1].replace(",", " ").split()] if "#" in out else []


def check_title_bar(session, reminder, when):
    """Holding the focus back or taking it leaves the title bar without buttons."""
    hints = session.run(["xprop", "-id", reminder, "_MOTIF_WM_HINTS"]).stdout
    if [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", hints)][:3] != [0x3, MOVE, BORDER | TITLE]:
        raise TestFailure(f"the reminder's title bar is not the one without buttons {when}: {hints.strip()}")


def read_text(path):
    return path.read_text(encoding="utf-8") if path.exists() else ""


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "Name": "Jürgen Groß"},
                   Intervalle={"SeksPauseMax": 5, "SeksUebungMax": 0})
    with Scenario("typing-guard", settings) as sc:
        # The reminder is due from the first tick of the minute after the
        # start minute on; the typing must already run then, so the program's
        # clock starts with time for that before the minute's turn.
        sc.start(clock_lead=12)
        start_minute = sc.clock.start_minute
        sc.session.wait_window(MAIN_TITLE)
        text_file = sc.session.workdir / "getippt.txt"
        editor = subprocess.Popen([str(sc.build_bin / "textfenster"), str(text_file)], env=sc.session.env)
        try:
            target = sc.session.wait_window(TEXT_TITLE)
            if sc.clock.minute() != start_minute:
                raise TestFailure("the start took until the next minute; the typing would begin too late")
            sc.session.activate(target)
            # Typing until the next minute holds the due reminder back.
            typed = ""
            while sc.clock.minute() == start_minute:
                sc.session.type_text("tipp ", delay_ms=40)
                typed += "tipp "
                if sc.session.windows(PAUSE_TITLE):
                    raise TestFailure("the reminder appeared while typing")
            # A short pause, as a user makes one: the reminder comes.
            reminder = wait_for(lambda: sc.session.windows(PAUSE_TITLE), timeout=10, interval=0.01,
                                what="the reminder after the typing paused")[0]
            # The user types on into the text window.
            def type_on():
                for number, line in enumerate(TYPED_ON):
                    if number:
                        sc.session.key("Return")
                    sc.session.type_text(line, delay_ms=30)
            typist = threading.Thread(target=type_on)
            typist.start()
            typed += "\n".join(TYPED_ON)
            shot_taken = False
            while typist.is_alive():
                active = sc.session.xdotool("getactivewindow")
                if active != target:
                    title = sc.session.window_title(active) if active else "none"
                    raise TestFailure(f"the focus left the text window while typing (to {title!r})")
                if sc.session.windows(EXERCISE_TITLE):
                    raise TestFailure("keys typed on opened the exercise dialog")
                order = stacking(sc.session)
                if int(reminder) in order and int(target) in order and \
                        order.index(int(reminder)) < order.index(int(target)):
                    raise TestFailure("the reminder stands behind the text window")
                if not shot_taken:
                    check_title_bar(sc.session, reminder, "while it waits without the focus")
                    sc.shot("reminder-while-typing")
                    shot_taken = True
                time.sleep(0.1)
            last_key = time.monotonic()
            if sc.session.windows(PAUSE_TITLE) != [reminder]:
                raise TestFailure("the reminder went away while the user typed")
            try:
                wait_for(lambda: read_text(text_file) == typed, timeout=5,
                         what="every typed character in the text window")
            except TestFailure:
                got = read_text(text_file)
                same = next((i for i, (a, b) in enumerate(zip(got, typed)) if a != b), min(len(got), len(typed)))
                raise TestFailure(f"the text window holds {len(got)} of {len(typed)} characters typed, "
                                  f"differing from character {same} on: {got[same:same + 40]!r} "
                                  f"instead of {typed[same:same + 40]!r}")
            # Quiet: the reminder takes the focus, not before two seconds.
            wait_for(lambda: sc.session.xdotool("getactivewindow") == reminder, timeout=10, interval=0.02,
                     what="the reminder taking the focus after the quiet spell")
            quiet = time.monotonic() - last_key
            # The program hears of the last key a little after xdotool sent it.
            if quiet < QUIET_S - 0.3:
                raise TestFailure(f"the reminder took the focus {quiet:.2f} s after the last key")
            sc.shot("reminder-after-quiet")
            check_title_bar(sc.session, reminder, "as it took the focus")
            sc.session.key("Return")
            dialog = sc.session.wait_window(EXERCISE_TITLE)
            sc.shot("exercise-after-return")
            if read_text(text_file) != typed:
                raise TestFailure("the Return for the reminder reached the text window")
            print(f"ok: {len(typed)} characters all in the text window; the reminder took the focus "
                  f"{quiet:.2f} s after the last key, and Return opened the exercise")
            sc.session.dismiss(dialog, EXERCISE_TITLE)
            sc.session.wait_no_window(PAUSE_TITLE)
        finally:
            editor.kill()
            editor.wait()


if __name__ == "__main__":
    main_guard(test)
