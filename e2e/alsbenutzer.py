"""Runs the program as an ordinary user: where the tests run as root, as
"nobody", so that folders root could write (or device nodes root could read)
refuse it as they refuse a user. Output goes to a log file."""

import os
import shutil
import subprocess
from pathlib import Path

from zebharness import TestFailure

NOBODY = 65534


def hand_over(*paths):
    """Gives the folders the program must write (home, runtime) to the user."""
    if os.geteuid() == 0:
        for path in paths:
            os.chown(path, NOBODY, NOBODY)


def libraries_beside(install, build_bin):
    """Copies the build's shared libraries (and the input reader beside its
    library) into the program's copy and returns the environment that finds
    them there: the build folder may be closed to other users (a clone in a
    folder of mode 0700, as mktemp -d makes), and the programs' run path
    points into it."""
    lib = Path(install.dir) / "lib"
    lib.mkdir(exist_ok=True)
    for built in (Path(build_bin).parent / "lib").iterdir():
        if built.is_file() and (built.name.endswith(".so") or built.name == "tastfang_reader"):
            shutil.copy2(built, lib / built.name)
    return {"LD_LIBRARY_PATH": str(lib)}


class UserProcess:
    def __init__(self, argv, env, log_path):
        as_root = os.geteuid() == 0
        self.log_path = Path(log_path)
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(argv, env=env, cwd=env["HOME"], stdout=self.log, stderr=subprocess.STDOUT,
                                     user=NOBODY if as_root else None, group=NOBODY if as_root else None)

    def quit_with_yes(self, session, main):
        """Closes the main window as the window manager does and answers "Ja";
        returns the title of the window that asked."""
        session.close_request(main)
        question = session.wait_other_window({main})
        title = session.window_title(question)
        session.activate(question)
        session.key("Return")  # "Ja" is the default answer
        code = self.proc.wait(30)
        if code != 0:
            raise TestFailure(f"program ended with {code}")
        return title

    def output(self):
        self.log.flush()
        return self.log_path.read_text(encoding="utf-8", errors="replace")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(5)
        self.log.close()
