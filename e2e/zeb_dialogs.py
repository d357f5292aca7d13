"""The user's first day with the program, driven with mouse and keyboard.

First start without a settings file shows both welcome pages; clearing the
check box keeps them away on the next start; the settings dialog changes a
limit and an interval, and after closing with "Ja" the file holds them;
F1 on the main window opens the help at the main window's topic.
"""

from zebharness import MAIN_TITLE, Scenario, TestFailure, main_guard, wait_for

WELCOME_1 = "^Willkommen zu$"
WELCOME_2 = '^Willkommen zu "Z.E.B. - Lockerhand" - Teil 2$'
SETTINGS = "^Einstellungen$"
HELP_MAIN = "das Hauptfenster – Hilfe"

# Client positions of the main window's buttons (centre points).
SB_EINSTELLUNGEN = (256 + 19, 48 + 19)


def clear_field_and_type(sc, digits):
    # Tabbing into a field selects it; Delete empties every place.
    sc.session.key("ctrl+a", "Delete", "Home")
    sc.session.type_text(digits)


def test():
    with Scenario("dialogs") as sc:
        assert not sc.install.ini.exists()
        proc = sc.start()
        main = sc.session.wait_window(MAIN_TITLE)
        page1 = sc.session.wait_window(WELCOME_1)
        sc.shot("welcome-1", page1)
        sc.session.activate(page1)
        sc.session.key("Return")  # "Weiter..."
        page2 = sc.session.wait_window(WELCOME_2)
        sc.shot("welcome-2", page2)
        sc.session.activate(page2)
        sc.session.key("Tab", "space")  # to CBShowInfo, clear it
        sc.shot("welcome-2-cleared", page2)
        sc.session.key("Return")  # "gleich weiter zum Programm..."
        sc.session.wait_no_window(WELCOME_2)
        width, height = sc.session.geometry(main)
        assert (width, height) == (442, 318), f"main window client area is {width} × {height}"
        sc.shot("main-window", main)

        # Settings: change a limit and an interval.
        sc.session.activate(main)
        sc.session.click_at(main, *SB_EINSTELLUNGEN)
        dialog = sc.session.wait_window(SETTINGS)
        sc.session.activate(dialog)
        clear_field_and_type(sc, "4321")  # MEMousePause has the focus: MaxKlicks
        sc.session.key(*["Tab"] * 6)       # on to MEPausen
        clear_field_and_type(sc, "45")
        sc.shot("settings-changed", dialog)
        sc.session.key("Return")  # OK
        sc.session.wait_no_window(SETTINGS)

        # F1 on the main window: the help at the main window's topic.
        sc.session.activate(main)
        sc.session.key("F1")
        help_window = sc.session.wait_window(HELP_MAIN)
        sc.shot("help-100", help_window)
        sc.session.close_request(help_window)
        sc.session.wait_no_window(HELP_MAIN)

        sc.quit_with_yes(proc, main)
        values = sc.install.ini_values()
        assert values["User"]["ShowInfo"] == "-", values["User"]
        assert values["Grenzen"]["MaxKlicks"] == "4321", values["Grenzen"]
        assert values["Intervalle"]["SeksPauseMax"] == "2700", values["Intervalle"]

        # Next start: no welcome page.
        proc = sc.start()
        main = sc.session.wait_window(MAIN_TITLE)
        try:
            wait_for(lambda: sc.session.windows("^Willkommen"), timeout=3, what="a welcome page")
            raise AssertionError("a welcome page appeared although it was switched off")
        except TestFailure:
            pass
        sc.quit_with_yes(proc, main)


if __name__ == "__main__":
    main_guard(test)
