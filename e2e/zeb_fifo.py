"""A named pipe in place of the settings file blocks neither start nor close.

The program must come up (with its defaults, so the welcome pages show),
and closing it with "Ja" must tell that the settings could not be written,
then end, with the pipe left as it was.
"""

import os
import stat

from zebharness import MAIN_TITLE, Scenario, main_guard, wait_for

WRITE_FAILURE = "konnte nicht geschrieben werden"


def test():
    with Scenario("fifo") as sc:
        os.mkfifo(sc.install.ini)
        proc = sc.start()
        main = sc.session.wait_window(MAIN_TITLE, timeout=15)
        # Defaults: the welcome pages come first; "Weiter..." leaves each of them.
        for title in ("^Willkommen zu$", '^Willkommen zu "Z.E.B. - Lockerhand" - Teil 2$'):
            page = sc.session.wait_window(title, timeout=15)
            sc.session.activate(page)
            sc.session.key("Return")
        sc.session.wait_no_window("^Willkommen")
        sc.shot("started-with-pipe")

        sc.session.close_request(main)
        question = sc.session.wait_other_window({main})
        sc.session.activate(question)
        sc.session.key("Return")  # "Ja"
        box = wait_for(lambda: [w for w in sc.session.windows(".") if w not in (main, question)],
                       timeout=10, what="the message that the settings were not written")[0]
        sc.shot("write-failure")
        sc.session.activate(box)
        sc.session.key("Return")
        code = proc.wait(15)
        assert code == 0, f"program ended with {code}"
        assert stat.S_ISFIFO(os.stat(sc.install.ini).st_mode), "the pipe was replaced"


if __name__ == "__main__":
    main_guard(test)
