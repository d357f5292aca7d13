"""One copy per user and display.

A start on a second display of the same user (same runtime folder) shows
its own main window there and leaves the first one alone; a second start
on the first display still only wakes the copy already running there.
Without a private folder for the socket the start says so and ends.
"""

import os

from zebharness import MAIN_TITLE, Scenario, XSession, ZebProcess, main_guard, wait_for


def test():
    with Scenario("displays") as sc:
        first = sc.start()
        main = sc.session.wait_window(MAIN_TITLE)

        os.mkdir(os.path.join(sc.tmp.name, "zweite"))
        other = XSession(os.path.join(sc.tmp.name, "zweite"), window_manager=True)
        try:
            other.env["XDG_RUNTIME_DIR"] = sc.session.env["XDG_RUNTIME_DIR"]  # the same user
            second = ZebProcess(other, sc.install, "zeb-zweite.log")
            try:
                there = other.wait_window(MAIN_TITLE)
                other.screenshot(sc.artefacts / "second-display.png")
                assert second.running(), "the start on the second display ended"
                assert sc.session.windows(MAIN_TITLE) == [main], "the first display changed"

                again = sc.start()
                assert again.wait(30) == 0, "a second start on the first display did not hand over"
                assert sc.session.windows(MAIN_TITLE) == [main]
                assert other.windows(MAIN_TITLE) == [there]
            finally:
                second.stop()
        finally:
            other.close()
        first.stop()

        # No private folder for the socket: the rule is not dropped in silence.
        foreign = os.path.join(sc.tmp.name, "tmp")
        os.mkdir(foreign)
        # In the fallback folder's place a link, as another user could plant it.
        os.symlink(sc.tmp.name, os.path.join(foreign, f"zeb-{os.geteuid()}"))
        sc.session.env.pop("XDG_RUNTIME_DIR")
        sc.session.env["TMPDIR"] = foreign
        refused = sc.start("zeb-refused.log")
        box = sc.session.wait_other_window(set(), timeout=15)
        sc.shot("refused")
        sc.session.activate(box)
        sc.session.key("Return")
        assert refused.wait(15) == 1, "the refused start did not end with 1"
        assert "kein privater Ordner" in refused.output()


if __name__ == "__main__":
    main_guard(test)
