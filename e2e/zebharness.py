"""Drives the real ZEB_LOHA on a private X server, as a person would.

Each test gets its own temporary folder holding a copy of the program with
its data (so the settings file beside the program is the test's own), its
own Xvfb (picked with -displayfd), its own runtime folder and a window
manager, so that close requests and focus behave as on a desktop.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from datetime import datetime, timedelta
from pathlib import Path
from zoneinfo import ZoneInfo

# Generous: a wait ends as soon as its condition holds, and a loaded machine
# (the whole suite in parallel) can take many seconds to show a first window.
DEFAULT_TIMEOUT = 60.0


def default_build_bin():
    """The program folder of the build: $ZEB_BIN, else build/bin of this checkout."""
    return Path(os.environ.get("ZEB_BIN", Path(__file__).resolve().parents[1] / "build" / "bin"))


class TestFailure(Exception):
    pass


def wait_for(condition, timeout=DEFAULT_TIMEOUT, interval=0.05, what="condition"):
    """Polls condition() until it returns a true value; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class XSession:
    """A private Xvfb with an optional window manager."""

    def __init__(self, workdir, window_manager=True, size="1280x1024x24", own_process_group=False):
        """own_process_group: the server and the window manager leave the
        caller's process group, so a signal to that group (Ctrl+C, a closed
        terminal) reaches the program but not them; close() ends them."""
        self.workdir = Path(workdir)
        self.runtime = self.workdir / "runtime"
        self.runtime.mkdir(mode=0o700, exist_ok=True)
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size, "-noreset", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=own_process_group)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.xvfb.kill()
            raise TestFailure("Xvfb did not report a display")
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ)
        # A Wayland desktop's session type or ZEB_INPUT would make the
        # program read the real input devices instead of this X server.
        for var in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER", "XDG_SESSION_TYPE", "ZEB_INPUT"):
            self.env.pop(var, None)
        self.env.update({
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": str(self.runtime),
            "HOME": str(self.workdir),
            "LANG": "de_DE.UTF-8" if _has_locale("de_DE.utf8") else "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
        })
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       start_new_session=own_process_group)
            # Openbox answers wmctrl early in its start; a window mapped before the
            # start is through stays unmanaged and never shows (a few starts in a
            # hundred under the whole suite). It sets _OB_THEME on the root once it is.
            wait_for(lambda: self.run(["wmctrl", "-m"], check=False).returncode == 0,
                     what="the window manager")
            wait_for(lambda: "_OB_THEME(" in self.run(["xprop", "-root", "_OB_THEME"], check=False).stdout,
                     what="the window manager ready to manage windows")

    def run(self, argv, check=True, timeout=60):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=timeout)
        if check and result.returncode != 0:
            raise TestFailure(f"{argv[0]} failed: {result.stderr.strip()}")
        return result

    def xdotool(self, *args):
        return self.run(["xdotool", *args], check=False).stdout.strip()

    def windows(self, name):
        """Visible top-level windows whose title matches the regular expression."""
        out = self.run(["xdotool", "search", "--onlyvisible", "--name", name], check=False).stdout
        return [w for w in out.split() if w]

    def window_title(self, wid):
        return self.xdotool("getwindowname", wid)

    def wait_window(self, name, timeout=DEFAULT_TIMEOUT):
        try:
            return wait_for(lambda: self.windows(name), timeout, what=f"a window named {name!r}")[0]
        except TestFailure as failure:
            raise TestFailure(f"{failure}\n{self.describe()}") from failure

    def describe(self):
        """What the server holds, for a failure: its top-level windows with their state and
        title, what the search itself said, and whether the window manager still runs."""
        search = self.run(["xdotool", "search", "--onlyvisible", "--name", "."], check=False)
        tree = self.run(["xwininfo", "-root", "-tree"], check=False).stdout
        wm = "none" if self.wm is None else ("running" if self.wm.poll() is None else f"ended {self.wm.returncode}")
        return (f"window manager: {wm}; xdotool search: status {search.returncode}, "
                f"{len(search.stdout.split())} windows, stderr {search.stderr.strip()[:300]!r}\n"
                f"windows:\n{tree[:4000]}")

    def wait_other_window(self, known, timeout=DEFAULT_TIMEOUT):
        """The first visible, titled window that is not among known."""
        def other():
            fresh = [w for w in self.windows(".") if w not in known]
            return fresh[0] if fresh else None
        return wait_for(other, timeout, what="a new window")

    def wait_no_window(self, name, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: not self.windows(name), timeout, what=f"no window named {name!r}")

    def activate(self, wid):
        self.run(["wmctrl", "-i", "-a", wid], check=False)
        wait_for(lambda: self.xdotool("getactivewindow") == wid, what="window activation")

    def key(self, *keys):
        """Keys to the active window."""
        self.run(["xdotool", "key", "--clearmodifiers", *keys])

    def dismiss(self, wid, name):
        """Closes a dialog with Escape and waits until it is gone."""
        self.activate(wid)
        self.key("Escape")
        self.wait_no_window(name)

    def type_text(self, text, delay_ms=12):
        self.run(["xdotool", "type", "--delay", str(delay_ms), text])

    def click_at(self, wid, x, y, button=1):
        self.run(["xdotool", "mousemove", "--window", wid, str(x), str(y), "click", str(button)])

    def close_request(self, wid):
        """Asks the window to close as the window manager's close button does."""
        self.run(["wmctrl", "-i", "-c", wid])

    def geometry(self, wid):
        out = self.run(["xwininfo", "-id", wid]).stdout
        width = int(re.search(r"Width: (\d+)", out).group(1))
        height = int(re.search(r"Height: (\d+)", out).group(1))
        return width, height

    def screenshot(self, path, wid="root"):
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        argv = ["import", "-window", wid, str(path)]
        self.run(argv)
        return path

    def close(self):
        for proc in (self.wm, self.xvfb):
            if proc and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()


def _has_locale(name):
    try:
        out = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
        return name in out.split()
    except OSError:
        return False


class ZebInstall:
    """A private copy of the program folder: ZEB_LOHA, its catalogue, data and help."""

    def __init__(self, build_bin, workdir, ini_text=None):
        build_bin = Path(build_bin)
        self.dir = Path(workdir) / "zeb"
        self.dir.mkdir()
        exe = self.dir / "ZEB_LOHA"
        shutil.copy2(build_bin / "ZEB_LOHA", exe)
        if (build_bin / "data").is_dir():
            shutil.copytree(build_bin / "data", self.dir / "data")
        for name in ("UEBUNG.INI", "ZEB_LOHA.HLP"):
            if (build_bin / name).exists():
                shutil.copy2(build_bin / name, self.dir / name)
        if (build_bin / "hilfe").is_dir():
            shutil.copytree(build_bin / "hilfe", self.dir / "hilfe")
        self.exe = exe
        self.ini = self.dir / "ZEB_LOHA.INI"
        if ini_text is not None:
            self.ini.write_text(ini_text, encoding="utf-8")

    def ini_values(self):
        """{section: {key: value}} of the settings file, names as written."""
        sections = {}
        current = None
        for line in self.ini.read_text(encoding="utf-8").splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                current[key.strip()] = value.strip()
        return sections


class ZebProcess:
    def __init__(self, session, install, log_name="zeb.log", extra_env=None):
        """extra_env: variables for the program alone, not for the session's tools."""
        self.session = session
        self.log_path = Path(session.workdir) / log_name
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen([str(install.exe)], env={**session.env, **(extra_env or {})},
                                     cwd=session.workdir, stdout=self.log, stderr=subprocess.STDOUT)

    def wait(self, timeout=DEFAULT_TIMEOUT):
        return self.proc.wait(timeout)

    def running(self):
        return self.proc.poll() is None

    def status(self):
        """How the program stands, for a failure's report."""
        rc = self.proc.poll()
        if rc is None:
            return "still running"
        return f"ended by signal {-rc}" if rc < 0 else f"ended with status {rc}"

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(5)
        self.log.close()

    def output(self):
        self.log.flush()
        return self.log_path.read_text(errors="replace")

    def activity(self, timeout=DEFAULT_TIMEOUT):
        """Asks with SIGUSR1 for the activity line; {"tasten_tag": n, ...}."""
        seen = self.output().count("aktivitaet ")
        self.proc.send_signal(signal.SIGUSR1)

        def answer():
            lines = [l for l in self.output().splitlines() if l.startswith("aktivitaet ")][seen:]
            if not lines and not self.running():
                raise TestFailure(f"no activity line: the program {self.status()}")
            return lines

        lines = wait_for(answer, timeout, what="the activity line")
        return {k: int(v) for k, v in (f.split("=") for f in lines[0].split()[1:])}


MAIN_TITLE = "^Z\\.E\\.B\\. - Lockerhand$"
PAUSE_TITLE = "^Pause-Intervall verstrichen$"
EXERCISE_TITLE = "^Übungen$"


def hold_without(session, name, seconds, why, also=None):
    """Watches for `seconds` that no window named `name` appears (and that
    also(), when given, returns None rather than a failure text)."""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if session.windows(name):
            raise TestFailure(f"a window named {name!r} appeared {why}")
        problem = also() if also else None
        if problem:
            raise TestFailure(problem)
        time.sleep(0.2)


def faketime_library():
    """libfaketime, as the build found it ($ZEB_FAKETIME_LIB)."""
    library = os.environ.get("ZEB_FAKETIME_LIB", "")
    if not Path(library).is_file():
        raise TestFailure(f"libfaketime not found (ZEB_FAKETIME_LIB={library!r})")
    return library


def today_at(hour, minute, zone=None):
    """Today's local hour:minute in zone (the test's own by default), as UTC seconds."""
    tz = ZoneInfo(zone) if zone else None
    today = datetime.now(tz).date()
    return datetime(today.year, today.month, today.day, hour, minute, tzinfo=tz).timestamp()


class ProgramClock:
    """The program's wall clock, set by libfaketime to start `lead` seconds
    before a minute's turn, so that a test of what happens after the start
    minute (no reminder ever comes in it) need not wait for the real one.

    It is the real clock plus a fixed offset rather than a start time, so
    the input reader the program starts shares it; the monotonic clock
    stays real, so timers keep their pace. Only the program runs on it, not
    the X server or the tools."""

    def __init__(self, lead, turn=None, folder=None, zone=None):
        """turn: the minute's turn as UTC seconds, for a test of one moment
        (a change to summer time, a working day's start); by default the
        first turn at least `lead` seconds ahead, so the offset stays under
        a minute and the program's date is the test's.

        folder: the offset is kept in a file there that the program reads
        again each second, so that skip_to_turn() and move_to() can move the
        clock on; without it the offset is fixed in the environment.

        zone: the program's time zone (TZ), in which move_to() and local()
        read the time; by default the test's own."""
        now = time.time()
        if turn is None:
            turn = -(-(now + lead) // 60) * 60
        self.offset = turn - lead - now
        self.start_minute = self.minute()
        self.env = {"LD_PRELOAD": faketime_library(), "FAKETIME_DONT_FAKE_MONOTONIC": "1"}
        self.zone = ZoneInfo(zone) if zone else None
        if zone:
            self.env["TZ"] = zone
        self.file = None
        if folder is None:
            self.env["FAKETIME"] = f"{self.offset:+.3f}"
        else:
            self.file = Path(folder) / "uhr.faketime"
            self._write_offset()
            self.env.update({"FAKETIME_TIMESTAMP_FILE": str(self.file), "FAKETIME_CACHE_DURATION": "1"})

    def _write_offset(self):
        # Replaced whole, so the program never reads half a line.
        part = self.file.with_suffix(".neu")
        part.write_text(f"{self.offset:+.3f}\n")
        os.replace(part, self.file)

    def now(self):
        return time.time() + self.offset

    def local(self, seconds=None):
        """The program's local time (now, or at UTC seconds) as an aware datetime."""
        moment = self.now() if seconds is None else seconds
        return datetime.fromtimestamp(moment, self.zone) if self.zone else datetime.fromtimestamp(moment).astimezone()

    def minute(self):
        return int(self.now() // 60)

    def seconds_into_minute(self):
        return self.now() % 60

    def wait_minute_change(self):
        """Waits until the program's clock has begun a new minute."""
        minute = self.minute()
        wait_for(lambda: self.minute() != minute, timeout=70, interval=0.02, what="the program's next minute")

    def wait_after_start_minute(self, latest):
        """Waits until the program's clock has left the minute it started
        in, and if by then more than `latest` seconds of the current minute
        are gone (a slow start), for the next minute's turn too."""
        wait_for(lambda: self.minute() != self.start_minute, timeout=70, interval=0.02,
                 what="the end of the program's start minute")
        if self.seconds_into_minute() > latest:
            self.wait_minute_change()

    def skip_to_turn(self, lead):
        """Moves the clock on within its minute, so that the minute's turn
        comes `lead` seconds from now (when more is left): a test that needs
        a turn, say for the next reminder or the history's write, need not
        wait for the real one. As if the rest of the minute had passed
        without input: no minute is skipped, and the monotonic clock, with
        the program's tick, keeps its pace. The program reads the new offset
        within a second; `lead` must leave it that time before the turn."""
        if self.file is None:
            raise TestFailure("this clock is fixed; start it with a folder to move it")
        left = 60 - self.seconds_into_minute()
        if left > lead:
            self.offset += left - lead
            self._write_offset()

    def move_to(self, hour, minute, second=0):
        """Moves the clock on to a later local time of the program's day, as
        if the time between had passed without input (the machine asleep, or
        a test walking through a working day): the monotonic clock, with the
        program's tick, keeps its pace. Returns the new time as UTC seconds.
        The program reads the new offset within a second; a test that acts
        in the new time first waits for a sign that the program has seen it,
        such as the minute before written to its history."""
        if self.file is None:
            raise TestFailure("this clock is fixed; start it with a folder to move it")
        now = self.now()
        here = self.local(now)
        target = (here.replace(hour=hour, minute=minute, second=0, microsecond=0)
                  + timedelta(seconds=second)).timestamp()
        if target <= now:
            raise TestFailure(f"the clock only moves on: it reads {here:%H:%M:%S}, asked for "
                              f"{hour:02}:{minute:02}:{second:02}")
        self.offset += target - now
        self._write_offset()
        return target


class Scenario:
    """Context manager: temporary folder, X session and program copy; keeps artefacts."""

    def __init__(self, name, ini_text=None, window_manager=True, size="1280x1024x24"):
        self.name = name
        self.size = size
        self.build_bin = default_build_bin()
        self.artefacts = Path(os.environ.get("ZEB_ARTEFACTS", self.build_bin.parent / "screenshots")) / name
        self.ini_text = ini_text
        self.window_manager = window_manager

    def __enter__(self):
        self.tmp = tempfile.TemporaryDirectory(prefix=f"zeb-{self.name}-")
        self.session = XSession(self.tmp.name, self.window_manager, size=self.size)
        self.install = ZebInstall(self.build_bin, self.tmp.name, self.ini_text)
        self.processes = []
        self.clock = None
        return self

    def program_time(self):
        """The wall time on the program's clock, as UTC seconds."""
        return self.clock.now() if self.clock else time.time()

    def program_day(self):
        """The program's local date, ISO."""
        return (self.clock.local() if self.clock else datetime.now()).date().isoformat()

    def program_env(self):
        """The session's environment with the program's clock, for another
        run of the program (an export) that must see the same day."""
        return {**self.session.env, **(self.clock.env if self.clock else {})}

    def start(self, log_name=None, extra_env=None, clock_lead=None, movable_clock=False, clock_turn=None,
              clock_zone=None):
        """clock_lead: the program runs on a ProgramClock (self.clock) that
        starts this many seconds before a minute's turn (clock_turn, UTC
        seconds, or the next one); movable_clock: one that skip_to_turn()
        and move_to() can move on; clock_zone: its time zone."""
        if clock_lead is not None:
            self.clock = ProgramClock(clock_lead, turn=clock_turn,
                                      folder=self.session.workdir if movable_clock else None, zone=clock_zone)
            extra_env = {**(extra_env or {}), **self.clock.env}
        proc = ZebProcess(self.session, self.install, log_name or f"zeb{len(self.processes)}.log", extra_env)
        self.processes.append(proc)
        return proc

    def quit_with_yes(self, proc, main, shot=None):
        """Closes the main window as the window manager does and answers "Ja"."""
        self.session.close_request(main)
        question = self.session.wait_other_window({main})
        if shot:
            self.shot(shot)
        self.session.activate(question)
        self.session.key("Return")  # "Ja" is the default answer
        code = proc.wait(30)
        if code != 0:
            raise TestFailure(f"program ended with {code}")

    def shot(self, label, wid="root"):
        path = self.session.screenshot(self.artefacts / f"{label}.png", wid)
        print(f"screenshot: {path}")
        return path

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None:
            try:
                self.shot("failure")
            except Exception:  # the failure itself matters more than its picture
                pass
            for p in self.processes:
                print(f"--- {p.log_path.name} ({p.status()}) ---\n{p.output()}", file=sys.stderr)
        for p in self.processes:
            p.stop()
        self.session.close()
        self.tmp.cleanup()
        return False


def ini(**sections):
    """Builds a settings file text: ini(User={"ShowInfo": "-"}, Grenzen={...})."""
    lines = []
    for section, values in sections.items():
        lines.append(f"[{section}]")
        lines.extend(f"{k}={v}" for k, v in values.items())
    return "\r\n".join(lines) + "\r\n"


def main_guard(test):
    """Runs a test function and turns failures into an exit code for ctest."""
    try:
        test()
    except TestFailure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    print("passed")
