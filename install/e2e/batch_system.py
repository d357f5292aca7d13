"""The system commands in batch mode, driven by the documented command line:
EXITWINDOWS only goes into the transcript (a JSON integer) and the pass goes
on, unless --allow-exitwindows is given; then the session manager is asked
(a stand-in on a private bus) and, having taken the request, nothing after
it runs. EXEC waits for the started process to end; PROGMANDDE writes the
menu as in the dialog; PATH and SETVAR edit c:\\autoexec.bat as CR LF
Windows-1252 text."""

import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from zebharness import TestFailure, main_guard, wait_for  # noqa: E402

BIN = Path(sys.argv[1])
PROBE = Path(sys.argv[2])
STAND_IN = Path(sys.argv[3])
INSTALL = BIN / "install"


def check(condition, what):
    if not condition:
        raise TestFailure(what)


SCRIPT = """#ENDINIT
PATH=
SETVAR=ZEB=Fertig
EXEC=1,C:\\ZEB\\PROBE C:\\ZEB\\argv.txt "zwei Worte" $HOME
EXITWINDOWS=ABC
EXITWINDOWS=67
PROGMANDDE=[CreateGroup(Z.E.B. Test)][AddItem(C:\\ZEB\\PROBE,"Probe für Umlaute")]
SETVAR=NACH=EXITWINDOWS
"""


def run(work: Path, extra=(), bus=None, install=INSTALL):
    medium = work / "medium"
    medium.mkdir(exist_ok=True)
    (medium / "Install.inf").write_bytes(SCRIPT.replace("\n", "\r\n").encode("cp1252"))
    cdrive = work / "C"
    (cdrive / "ZEB").mkdir(parents=True, exist_ok=True)
    probe = cdrive / "ZEB" / "PROBE"
    probe.write_bytes(PROBE.read_bytes())
    probe.chmod(0o755)
    (cdrive / "autoexec.bat").write_bytes(b"PATH=C:\\DOS\r\n")
    env = dict(os.environ, HOME=str(work), XDG_DATA_HOME=str(work / "data"),
               XDG_CONFIG_HOME=str(work / "config"), ZEB_PROBE_STAY="1500")
    env.pop("DISPLAY", None)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    if bus:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus
    transcript = work / "t.jsonl"
    started = time.monotonic()
    result = subprocess.run(
        [str(install), "--batch", "--medium", str(medium), "--drive", f"C={cdrive}",
         "--dest", "C:\\ZEB\\", "--transcript", str(transcript), *extra],
        env=env, cwd=work, capture_output=True, timeout=120)
    took = time.monotonic() - started
    events = [json.loads(line) for line in transcript.read_text(encoding="utf-8").splitlines()]
    return result, events, took


def private_bus(work: Path):
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = daemon.stdout.readline().decode().strip()
    check(address, "dbus-daemon gave no address")
    log = work / "calls.txt"
    stand_in = subprocess.Popen([str(STAND_IN), address, "org.gnome.SessionManager", "ja", str(log)],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address)
    wait_for(lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
         "org.freedesktop.DBus.NameHasOwner", "string:org.gnome.SessionManager"],
        env=env, capture_output=True, text=True).stdout.find("true") >= 0, what="the stand-in on the bus")
    return daemon, stand_in, address, log


def test():
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        daemon, stand_in, address, log = private_bus(work)
        try:
            # Without --allow-exitwindows: the transcript only, the pass goes on.
            result, events, took = run(work, bus=address)
            check(result.returncode == 0, f"exit status {result.returncode}: {result.stderr.decode()}")
            check({"event": "exitwindows", "code": 67} in events, f"no exitwindows event: {events}")
            raw = (work / "t.jsonl").read_text(encoding="utf-8")
            check('"code":67' in raw, "the code is not a JSON integer")
            check({"event": "box", "kind": "error", "caption": "Fehler",
                   "text": "Illegaler Operand im Boot-Kommando!"} in events, "no box for EXITWINDOWS=ABC")
            check(not log.exists(), "the session manager was asked without --allow-exitwindows")
            check(events[-1] == {"event": "end", "outcome": "successful"}, f"end {events[-1]}")
            # EXEC waited for the probe, which stays 1.5 s.
            check(took >= 1.5, f"the pass did not wait for the started program ({took:.2f} s)")
            argv = (work / "C/ZEB/argv.txt").read_bytes().split(b"\0")[:-1]
            check(argv[:2] == [b"zwei Worte", b"$HOME"], f"argv {argv}")
            check(argv[2] == b"cwd=" + str((work / "C/ZEB").resolve()).encode(), f"working folder {argv[2]}")
            autoexec = (work / "C/autoexec.bat").read_bytes()
            check(autoexec == b"SET NACH=EXITWINDOWS\r\nSET ZEB=FERTIG\r\nPATH=C:\\DOS;C:\\ZEB\r\n",
                  f"autoexec.bat {autoexec!r}")
            entries = list((work / "data/applications").glob("*.desktop"))
            check(len(entries) == 1, f"menu entries {entries}")
            check("Name=Probe für Umlaute\n" in entries[0].read_text(encoding="utf-8"), "the item's title")

            # With it: asked, taken, and the rest of the script does not run.
            for p in (work / "C/autoexec.bat", work / "C/ZEB/argv.txt"):
                p.unlink()
            result, events, _ = run(work, extra=["--allow-exitwindows"], bus=address)
            check(result.returncode == 0, f"exit status {result.returncode}: {result.stderr.decode()}")
            check({"event": "exitwindows", "code": 67} in events, "no exitwindows event with the option")
            check(log.read_text().splitlines() == ["/org/gnome/SessionManager org.gnome.SessionManager.Reboot"],
                  f"calls {log.read_text()!r}")
            check(b"NACH" not in (work / "C/autoexec.bat").read_bytes(), "a line after EXITWINDOWS ran")

            # The session end is a module beside the program file, loaded
            # only here; without it the request is refused with a message
            # and the pass goes on.
            alone = work / "ohne-modul"
            alone.mkdir()
            (alone / "install").write_bytes(INSTALL.read_bytes())
            (alone / "install").chmod(0o755)
            log.unlink()
            (work / "C/autoexec.bat").unlink()
            result, events, _ = run(work, extra=["--allow-exitwindows"], bus=address, install=alone / "install")
            stderr = result.stderr.decode()
            check(result.returncode == 0, f"exit status {result.returncode}: {stderr}")
            check("install-sitzung.so" in stderr and "is missing or unusable" in stderr,
                  f"no word of the missing module: {stderr!r}")
            check(not log.exists(), "the session manager was asked without the module")
            check(b"NACH" in (work / "C/autoexec.bat").read_bytes(), "the pass did not go on after the refusal")
        finally:
            stand_in.kill()
            stand_in.wait()
            daemon.kill()
            daemon.wait()


if __name__ == "__main__":
    main_guard(test)
