"""The installed program, started as the desktop starts it: the Exec line of
its desktop entry, run as an ordinary user on a private Xvfb. The program
folder is not writable for that user, so the settings must land in
~/.config/zeb-lockerhand/ and nothing beside the program.

  installiert_e2e.py <build>             cpack, then the package unpacked
                                         into a temporary folder (ctest)
  installiert_e2e.py --root / [--screenshot F]   (F: main window; also
                                         F-willkommen.png: first page)
                                         the package installed with dpkg -i
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from alsbenutzer import UserProcess, hand_over  # noqa: E402
from zebharness import MAIN_TITLE, TestFailure, XSession, main_guard, wait_for  # noqa: E402

PROGRAM_FOLDER = "usr/lib/zeb-lockerhand"
SB_UEBUNG = (256 + 19, 92 + 19)  # client position of "Jetzt eine Übung..."


def exec_argv(tree, group="Desktop Entry"):
    """The Exec line of a group of the installed desktop entry (the entry
    itself or one of its actions) as argv, field codes dropped."""
    entry = tree / "usr/share/applications/zeb-lockerhand.desktop"
    current = None
    for line in entry.read_text(encoding="utf-8").splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
        elif current == group and line.startswith("Exec="):
            argv = [a for a in shlex.split(line[len("Exec="):]) if not (len(a) == 2 and a.startswith("%"))]
            if not os.path.isabs(argv[0]):
                # On the desktop PATH finds it in /usr/bin of the tree.
                argv[0] = str(tree / "usr/bin" / argv[0])
            return argv
    raise TestFailure(f"{entry} has no Exec line in [{group}]")


def unpack(build, tmp):
    built = subprocess.run(["cpack", "-G", "DEB", "--config", str(Path(build) / "CPackConfig.cmake"), "-B", str(tmp / "paket")],
                           capture_output=True, text=True, timeout=600)
    if built.returncode != 0:
        raise TestFailure(f"cpack failed: {built.stdout}{built.stderr}")
    deb = next((tmp / "paket").glob("zeb-lockerhand_*.deb"))
    tree = tmp / "tree"
    subprocess.run(["dpkg-deb", "-x", str(deb), str(tree)], check=True)
    return tree


def run(args):
    with tempfile.TemporaryDirectory(prefix="zeb-installiert-") as name:
        tmp = Path(name)
        os.chmod(tmp, 0o755)
        tree = Path(args.root) if args.root else unpack(args.build, tmp)
        program_folder = tree / PROGRAM_FOLDER
        if not args.root:
            # Not writable for the user, as under /usr.
            os.chmod(program_folder, 0o555)
        session = XSession(tmp)
        home = tmp / "home"
        home.mkdir()
        env = dict(session.env, HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"))
        hand_over(home, session.runtime)
        argv = exec_argv(tree)
        proc = UserProcess(argv, env, tmp / "zeb.log")
        try:
            main = session.wait_window(MAIN_TITLE)
            # A first start (no settings yet) opens the welcome pages.
            page1 = session.wait_window("^Willkommen zu$")
            if args.screenshot:
                welcome = Path(args.screenshot).with_name(Path(args.screenshot).stem + "-willkommen.png")
                print(f"screenshot: {session.screenshot(welcome)}")
            session.activate(page1)
            session.key("Return")  # "Weiter..."
            page2 = session.wait_window("Teil 2$")
            session.activate(page2)
            session.key("Return")  # "gleich weiter zum Programm..."
            session.wait_no_window("^Willkommen")
            if args.screenshot:
                session.activate(main)
                print(f"screenshot: {session.screenshot(args.screenshot)}")
            # "Jetzt eine Übung...": the installed catalogue is found where the
            # program looks, so the exercise dialog comes and no error first.
            session.activate(main)
            session.click_at(main, *SB_UEBUNG)
            first = session.wait_other_window({main})
            title = session.window_title(first)
            if title != "Übungen":
                raise TestFailure(f"the exercises button opened {title!r} instead of the exercise dialog")
            session.dismiss(first, "^Übungen$")
            # The entry's action "Statistik": a second start asks this copy
            # for the window, which loads its library from the installed folder.
            action = UserProcess(exec_argv(tree, "Desktop Action statistik"), env, tmp / "zeb-statistik.log")
            try:
                statistik = session.wait_window("^Statistik$")
            finally:
                action.stop()
            history = home / ".local/state/zeb-lockerhand/verlauf.sqlite"
            if not history.exists():
                raise TestFailure(f"no history at {history}")
            session.dismiss(statistik, "^Statistik$")
            proc.quit_with_yes(session, main)
            settings = home / ".config/zeb-lockerhand/ZEB_LOHA.INI"
            wait_for(settings.exists, what=str(settings))
            if (program_folder / "ZEB_LOHA.INI").exists():
                raise TestFailure("settings file written beside the installed program")
            mode = (home / ".config/zeb-lockerhand").stat().st_mode & 0o777
            if mode != 0o700:
                raise TestFailure(f"config folder has mode {oct(mode)}, not 0700")
            print(f"ok: started by {shlex.join(argv)}, settings in {settings}, the window Statistik from the "
                  f"entry's action")
        except Exception:
            print(proc.output(), file=sys.stderr)
            raise
        finally:
            proc.stop()
            session.close()
            if not args.root:
                os.chmod(program_folder, 0o755)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("--root")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    if not args.build and not args.root:
        parser.error("a build folder or --root")
    main_guard(lambda: run(args))


if __name__ == "__main__":
    main()
