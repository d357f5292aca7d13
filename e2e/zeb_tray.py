"""The tray icon: it appears in a tray started after the program, and its menu's
"Pause für 30 Minuten" stops the counting (the main window's button says so).

The tray is trayer, an XEmbed tray; the icon counts as shown once its window
sits inside trayer's panel.
"""

import re
import subprocess
import time

from zebharness import MAIN_TITLE, Scenario, TestFailure, ini, main_guard, wait_for


def icon_in_tray(session):
    """The icon window's id once it is embedded in trayer's panel, else None."""
    tree = session.run(["xwininfo", "-root", "-tree"], check=False).stdout
    panel = re.search(r'^( *)0x[0-9a-f]+ "panel": \("panel" "trayer"\)', tree, re.M)
    if not panel:
        return None
    depth = len(panel.group(1))
    for line in tree[panel.end():].splitlines()[1:]:
        indent = len(line) - len(line.lstrip())
        if line.strip() and indent <= depth and re.match(r" *0x", line):
            return None  # left the panel's subtree
        icon = re.match(r' *(0x[0-9a-f]+) "ZEB_LOHA": \("ZEB_LOHA" "ZEB_LOHA"\)', line)
        if icon:
            return icon.group(1)
    return None


def menu_choice(sc, icon, downs):
    """Opens the icon's menu with a right click and picks the entry `downs` steps down."""
    known = set(sc.session.windows("."))
    sc.session.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "3"])
    menu = wait_for(lambda: [w for w in sc.session.run(
        ["xdotool", "search", "--onlyvisible", "--class", "ZEB_LOHA"], check=False).stdout.split()
        if w not in known and sc.session.geometry(w)[1] > 60], what="the tray menu")[0]
    sc.shot("tray-menu")
    sc.session.key(*(["Down"] * downs), "Return")
    wait_for(lambda: not sc.session.run(["xwininfo", "-id", menu], check=False).stdout.count("IsViewable"),
             what="the menu to close")


def icon_colour(sc, icon, label):
    """"red" or "green": which channel the icon's picture leans to."""
    shot = sc.shot(label, icon)
    out = subprocess.run(["convert", str(shot), "-format", "%[fx:mean.r] %[fx:mean.g]", "info:"],
                         capture_output=True, text=True, check=True).stdout.split()
    red, green = float(out[0]), float(out[1])
    return "red" if red > green else "green"


def test():
    settings = ini(User={"ShowInfo": "-", "AktivStart": "+", "BeepOnEvent": "-"},
                   Intervalle={"SeksPauseMax": 0, "SeksUebungMax": 0})
    with Scenario("tray", settings) as sc:
        proc = sc.start()
        main = sc.session.wait_window(MAIN_TITLE)
        if icon_in_tray(sc.session):
            raise TestFailure("an icon in a tray before any tray runs")
        tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
                                 "--width", "160", "--height", "32", "--SetDockType", "true"],
                                env=sc.session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            icon = wait_for(lambda: icon_in_tray(sc.session), what="the icon in the tray started later")
            sc.shot("tray-icon")

            editor = subprocess.Popen(["xmessage", "-geometry", "300x100+100+500", "Hier wird getippt"],
                                      env=sc.session.env)
            try:
                target = sc.session.wait_window("^xmessage$")
                sc.session.activate(target)
                before = proc.activity()["tasten_tag"]
                sc.session.type_text("abcde")
                wait_for(lambda: proc.activity()["tasten_tag"] >= before + 5, what="keys counted")
                if icon_colour(sc, icon, "icon-active") != "green":
                    raise TestFailure("the icon of an active monitor is not green")
                # Menu: Hauptfenster zeigen, Programm aktiv, Pause für 30 Minuten, ...
                menu_choice(sc, icon, 3)
                after_menu = proc.activity()["tasten_tag"]
                sc.shot("main-window-paused", main)
                wait_for(lambda: icon_colour(sc, icon, "icon-paused") == "red", what="a red icon during the pause")
                sc.session.activate(target)
                sc.session.type_text("fghij")
                # Input reaches the program up to a fraction of a second late
                # (the reader's and the queue's batching). Whatever arrives in
                # that span must not count either, so the count has to stay
                # put through it before the pause is ended.
                deadline = time.monotonic() + 1.0
                while time.monotonic() < deadline:
                    if proc.activity()["tasten_tag"] != after_menu:
                        raise TestFailure("keys typed during the pause were counted")
                    time.sleep(0.1)
                # The start button ends the pause; one key after it must be
                # the only one counted, and it arrives after the five before.
                sc.session.click_at(main, 346, 269)
                sc.session.activate(target)
                sc.session.type_text("x")
                final = wait_for(lambda: proc.activity()["tasten_tag"] > after_menu, what="the key after the pause")
                final = proc.activity()["tasten_tag"]
                if final != after_menu + 1:
                    raise TestFailure(f"{final - after_menu - 1} keys counted during the pause")
                print("ok: keys counted before the pause, none during it, again after it")
            finally:
                editor.kill()
        finally:
            tray.terminate()
            tray.wait(5)


if __name__ == "__main__":
    main_guard(test)
