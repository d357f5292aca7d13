"""The exercise reminder leads into the exercise dialog on the strengthening group.

The test catalogue paints the strengthening pictures red and the relaxation
pictures blue, so a screenshot tells which group is shown, and two frames
of different shades tell that the animation runs.
"""

import shutil
import subprocess

from zebharness import EXERCISE_TITLE, MAIN_TITLE, Scenario, ini, main_guard, wait_for

REMINDER_TITLE = "^Übungs-Intervall verstrichen$"

CATALOGUE = """[Kräftigung]
Name=Kräftigung
Info01=Rot gemalte Testübungen.
Anzahl=1
Data01Titel=Rote Übung
Data01TXT=rot.txt
Data01BMP=rot1 rot2 rot1 rot2

[Entspannung]
Name=Entspannung
Info01=Blau gemalte Testübungen.
Anzahl=1
Data01Titel=Blaue Übung
Data01TXT=blau.txt
Data01BMP=blau1 blau2 blau1 blau2
"""

FRAMES = {"rot1": "#ff0000", "rot2": "#b00000", "blau1": "#0000ff", "blau2": "#0000b0"}


def lay_out_catalogue(data_dir):
    shutil.rmtree(data_dir, ignore_errors=True)
    data_dir.mkdir()
    # The catalogue lies beside the program, its texts and pictures in data/.
    (data_dir.parent / "UEBUNG.INI").write_text(CATALOGUE, encoding="utf-8")
    (data_dir / "rot.txt").write_text("Ausgangsstellung\r\nrot\r\n", encoding="utf-8")
    (data_dir / "blau.txt").write_text("Ausgangsstellung\r\nblau\r\n", encoding="utf-8")
    for name, colour in FRAMES.items():
        subprocess.run(["convert", "-size", "200x200", f"xc:{colour}", f"BMP3:{data_dir / name}.bmp"],
                       check=True)


def colour_pixels(png, colour):
    """How many pixels of the picture have exactly this colour."""
    out = subprocess.run(["convert", str(png), "-fill", "black", "+opaque", colour, "-fill", "white",
                          "-opaque", colour, "-format", "%[fx:mean*w*h]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return int(float(out))


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "Name": "Jürgen Groß"},
                   Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 5, "Speed": 5})
    with Scenario("exercise", settings) as sc:
        lay_out_catalogue(sc.install.dir / "data")
        # Due after five seconds, never in the start minute: the program's
        # clock starts a few seconds before a minute's turn.
        sc.start(clock_lead=5, movable_clock=True)
        sc.session.wait_window(MAIN_TITLE)
        reminder = sc.session.wait_window(REMINDER_TITLE, timeout=75)
        sc.shot("exercise-reminder", reminder)
        sc.session.activate(reminder)
        sc.session.key("Return")  # "Ausgleichsübung" has the focus

        dialog = sc.session.wait_window(EXERCISE_TITLE)
        sc.session.activate(dialog)

        def picture_shown():
            shot = sc.shot("exercise-dialog-1", dialog)
            red = colour_pixels(shot, "#ff0000") + colour_pixels(shot, "#b00000")
            blue = colour_pixels(shot, "#0000ff") + colour_pixels(shot, "#0000b0")
            assert blue == 0, "the relaxation group was opened"
            return shot if red > 10000 else None
        first = wait_for(picture_shown, timeout=10, what="the first picture of a strengthening exercise")

        first_red = colour_pixels(first, "#ff0000") > 10000

        def other_frame():
            shot = sc.shot("exercise-dialog-2", dialog)
            return shot if (colour_pixels(shot, "#ff0000") > 10000) != first_red else None
        wait_for(other_frame, timeout=10, what="the next picture of the animation")

        close_exercise_dialog(sc, dialog)
        sc.session.wait_no_window(EXERCISE_TITLE)
        sc.session.wait_no_window(REMINDER_TITLE)
        # The timer runs again: the exercise interval brings the next reminder.
        # The minute's turn need not be waited for in real time: the clock moves on
        # to a few seconds before it, as if the rest of the minute passed without input.
        sc.clock.skip_to_turn(3)
        again = sc.session.wait_window(REMINDER_TITLE, timeout=75)
        sc.session.dismiss(again, REMINDER_TITLE)


def close_exercise_dialog(sc, dialog):
    sc.session.activate(dialog)
    sc.session.key("alt+e")  # "&Ende"


if __name__ == "__main__":
    main_guard(test)
