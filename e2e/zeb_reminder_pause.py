"""A pause interval of a few seconds with no input brings up the pause reminder."""

from zebharness import MAIN_TITLE, PAUSE_TITLE, Scenario, ini, main_guard


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-", "Name": "Jürgen Groß"},
                   Intervalle={"SeksPauseMax": 5, "SeksUebungMax": 0})
    with Scenario("reminder-pause", settings) as sc:
        # Never in the start minute: the program's clock starts a few seconds
        # before a minute's turn.
        sc.start(clock_lead=5)
        sc.session.wait_window(MAIN_TITLE)
        reminder = sc.session.wait_window(PAUSE_TITLE, timeout=75)
        sc.shot("pause-reminder")
        sc.shot("pause-reminder-window", reminder)
        sc.session.dismiss(reminder, PAUSE_TITLE)


if __name__ == "__main__":
    main_guard(test)
