"""Start, second start, close request with "Ja": the settings file is written."""

from zebharness import MAIN_TITLE, Scenario, ini, main_guard

EXPECTED_KEYS = {
    "User": ["Name", "SitzProzent", "PCProzent", "Write10Finger", "ArbeitsZeitBeginn",
             "ArbeitsZeitEnde", "ShowInfo", "BeepOnEvent", "StandBy", "AktivStart"],
    "Grenzen": ["MaxKlicksTag", "MaxKlicksStunde", "MaxKlicks", "MaxKeysTag", "MaxKeysStunde", "MaxKeys"],
    "Intervalle": ["SeksPauseMax", "SeksUebungMax", "Speed"],
}


def test():
    settings = ini(User={"ShowInfo": "-", "Name": "Erika Mustermann"},
                   Fremd={"Unbekannt": "bleibt"})
    with Scenario("lifecycle", settings) as sc:
        first = sc.start()
        main = sc.session.wait_window(MAIN_TITLE)
        sc.shot("main-window")

        second = sc.start()
        code = second.wait(30)
        assert code == 0, f"second start ended with {code}"
        assert len(sc.session.windows(MAIN_TITLE)) == 1, "a second main window appeared"
        assert "Name=Erika Mustermann" in sc.install.ini.read_text(), "second start touched the file"

        sc.quit_with_yes(first, main, shot="quit-question")

        values = sc.install.ini_values()
        for section, keys in EXPECTED_KEYS.items():
            assert section in values, f"section {section} missing"
            missing = [k for k in keys if k not in values[section]]
            assert not missing, f"{section} lacks {missing}"
        assert values["User"]["Name"] == "Erika Mustermann"
        assert values["User"]["ShowInfo"] == "-"
        assert values["Grenzen"]["MaxKlicksTag"] == "14000"
        assert values["Intervalle"]["SeksPauseMax"] == "7200"
        assert values["Fremd"]["Unbekannt"] == "bleibt", "an unknown key was lost"


if __name__ == "__main__":
    main_guard(test)
