"""The command line: what shows no window needs no display, a word the
program does not know is named with status 2, and a missing or unreachable
display is one German line on stderr instead of Qt's abort."""

import os
import subprocess
import tempfile

from zebharness import TestFailure, ZebInstall, default_build_bin, main_guard

NO_DISPLAY = {"DISPLAY": None, "WAYLAND_DISPLAY": None}
# A socket path that cannot exist: no X server answers there.
DEAD_DISPLAY = {"DISPLAY": "/nonexistent/zeb-e2e:0", "WAYLAND_DISPLAY": None}

# name, argv, environment changes, status, text on stdout, text on stderr
CASES = [
    ("--help without a display", ["--help"], NO_DISPLAY, 0,
     ["Aufruf: ZEB_LOHA", "--version", "ZEB_LOHA.INI", "UEBUNG.INI", "ZEB_INPUT", "SIGUSR1"], []),
    ("-h is --help", ["-h"], NO_DISPLAY, 0, ["Aufruf: ZEB_LOHA"], []),
    ("--version without a display", ["--version"], NO_DISPLAY, 0, ["Z.E.B. - Lockerhand", "1."], []),
    ("--help wins over a bad word after it", ["--help", "--gibtsnicht"], NO_DISPLAY, 0, ["Aufruf: ZEB_LOHA"], []),
    ("an unknown option is named", ["--gibtsnicht"], NO_DISPLAY, 2, [], ["„--gibtsnicht“", "--help"]),
    ("an unknown option before --version", ["-x", "--version"], NO_DISPLAY, 2, [], ["„-x“"]),
    ("a stray argument is named", ["datei.txt"], NO_DISPLAY, 2, [], ["„datei.txt“"]),
    ("the export needs no display and no history yet",
     ["--statistik-export", "-", "--von", "2024-06-10", "--bis=2024-06-11"], NO_DISPLAY, 0,
     ["datum,tasten,klicks,", "\n2024-06-10,0,0,", "\n2024-06-11,0,0,"], []),
    ("the minute export without history is its header",
     ["--statistik-export=-", "--minuten"], NO_DISPLAY, 0, ["zeit,tasten,klicks,"], []),
    ("an export date that is none", ["--statistik-export", "-", "--von", "2024-13-01"], NO_DISPLAY, 2, [],
     ["„2024-13-01“", "JJJJ-MM-TT"]),
    ("an export range backwards", ["--statistik-export", "-", "--von", "2024-06-11", "--bis", "2024-06-10"],
     NO_DISPLAY, 2, [], ["--von"]),
    ("--von without the export", ["--von", "2024-06-10"], NO_DISPLAY, 2, [], ["--statistik-export"]),
    ("the export without its file", ["--statistik-export"], NO_DISPLAY, 2, [], ["„--statistik-export“"]),
    ("no display set", [], NO_DISPLAY, 1, [], ["Keine Anzeige gefunden"]),
    ("a display nobody answers on", [], DEAD_DISPLAY, 1, [], ["„/nonexistent/zeb-e2e:0“ ist nicht erreichbar"]),
]


def run_case(install, argv, changes, tmp):
    env = dict(os.environ)
    env.update({"HOME": tmp, "XDG_RUNTIME_DIR": tmp, "XDG_CONFIG_HOME": tmp + "/config",
                "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "xcb"})
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    done = subprocess.run([str(install.exe), *argv], env=env, capture_output=True, timeout=30)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def test():
    failures = []
    with tempfile.TemporaryDirectory(prefix="zeb-cli-") as tmp:
        install = ZebInstall(default_build_bin(), tmp)
        for name, argv, changes, status, out_parts, err_parts in CASES:
            code, out, err = run_case(install, argv, changes, tmp)
            problems = []
            if code != status:
                problems.append(f"status {code}, wanted {status}")
            problems += [f"stdout lacks {p!r}" for p in out_parts if p not in out]
            problems += [f"stderr lacks {p!r}" for p in err_parts if p not in err]
            if status == 1 and len(err.strip().splitlines()) != 1:
                problems.append(f"stderr is not one line: {err!r}")
            if status != 2 and status != 1 and err.strip():
                problems.append(f"unexpected stderr {err!r}")
            if status != 0 and out.strip():
                problems.append(f"unexpected stdout {out!r}")
            if "qt." in err or "Qt" in err or "Aborted" in err:
                problems.append(f"Qt's own text reached the user: {err!r}")
            if problems:
                failures.append(f"{name}: " + "; ".join(problems))
        if install.ini.exists():
            failures.append("a run without a window wrote the settings file")
    if failures:
        raise TestFailure("\n".join(failures))


if __name__ == "__main__":
    main_guard(test)
