"""The Debian package: cpack builds it into a temporary folder; its files,
its dependencies (from the shared libraries), its desktop entries and
lintian's verdict are checked. Nothing is installed on the machine."""

import gzip
import os
import subprocess
import sys
import tempfile
from pathlib import Path

BUILD = Path(sys.argv[1])

REQUIRED_FILES = [
    "./usr/bin/zeb-lockerhand",
    "./usr/lib/zeb-lockerhand/ZEB_LOHA",
    "./usr/lib/zeb-lockerhand/lib/libtastfang.so",
    "./usr/lib/zeb-lockerhand/lib/tastfang_reader",
    "./usr/lib/zeb-lockerhand/lib/libtastfang_evdev.so",
    "./usr/lib/zeb-lockerhand/lib/libzeb_platform.so",
    "./usr/lib/zeb-lockerhand/lib/libzeb_statistik.so",
    "./usr/lib/zeb-lockerhand/ZEB_LOHA.HLP",
    "./usr/share/applications/zeb-lockerhand.desktop",
    "./usr/share/zeb-lockerhand/autostart/zeb-lockerhand.desktop",
    "./usr/share/zeb-lockerhand/udev/70-zeb-lockerhand.rules",
    "./usr/share/man/man1/zeb-lockerhand.1.gz",
    "./usr/share/doc/zeb-lockerhand/copyright",
] + [f"./usr/share/icons/hicolor/{n}x{n}/apps/zeb-lockerhand.png" for n in (16, 22, 24, 32, 48, 64, 128, 256)]

# Packages the program cannot start without; the libraries' ones come from
# dpkg-shlibdeps, the display plugins are named by hand.
REQUIRED_DEPENDS = ["libqt6widgets6", "libqt6core6", "libevdev2", "libudev1", "libxcb1", "libxcb-record0", "libxcb-xkb1",
                    "libxcb-xinput0", "qt6-qpa-plugins", "libqt6charts6", "libsqlite3-0"]

# Where a system-wide install must not put anything: an autostart entry
# there would start the program for every user unasked, and an active udev
# rule would hand every user the keyboard.
FORBIDDEN_PREFIXES = ["./etc/xdg/autostart/", "./lib/udev/rules.d/", "./usr/lib/udev/rules.d/", "./etc/udev/"]


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=600, **kw)


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix="zeb-paket-") as tmp:
        built = run(["cpack", "-G", "DEB", "--config", str(BUILD / "CPackConfig.cmake"), "-B", tmp])
        if built.returncode != 0:
            print(built.stdout, built.stderr)
            return 1
        debs = list(Path(tmp).glob("zeb-lockerhand_*.deb"))
        if len(debs) != 1:
            print(f"expected one .deb, found {debs}")
            return 1
        deb = str(debs[0])

        listing = run(["dpkg-deb", "-c", deb]).stdout
        names = {line.split()[5] for line in listing.splitlines() if len(line.split()) >= 6}
        for f in REQUIRED_FILES:
            if f not in names:
                failures.append(f"missing in package: {f}")
        catalogues = [n for n in names if n.endswith("/UEBUNG.INI")]
        if not catalogues or not all(n.startswith("./usr/lib/zeb-lockerhand/") for n in catalogues):
            failures.append(f"catalogue not in the program folder: {catalogues}")
        # The installed catalogue sits where the built one sits beside the
        # program, which is where the program looks.
        built_catalogues = [str(p.relative_to(BUILD / "bin")) for p in (BUILD / "bin").rglob("UEBUNG.INI")]
        for rel in built_catalogues:
            if f"./usr/lib/zeb-lockerhand/{rel}" not in names:
                failures.append(f"catalogue {rel} of the build is not installed at the same place")
        for n in names:
            if any(n.startswith(p) and n != p for p in FORBIDDEN_PREFIXES):
                failures.append(f"installed where it must not be: {n}")
        if "-> ../lib/zeb-lockerhand/ZEB_LOHA" not in listing:
            failures.append("/usr/bin/zeb-lockerhand does not point at the program")

        depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
        for pkg in REQUIRED_DEPENDS:
            if pkg not in depends:
                failures.append(f"Depends lacks {pkg}: {depends.strip()}")

        tree = Path(tmp) / "tree"
        run(["dpkg-deb", "-x", deb, str(tree)])
        for entry in ["usr/share/applications/zeb-lockerhand.desktop",
                      "usr/share/zeb-lockerhand/autostart/zeb-lockerhand.desktop"]:
            checked = run(["desktop-file-validate", str(tree / entry)])
            if checked.returncode != 0 or checked.stdout.strip():
                failures.append(f"{entry}: {checked.stdout}{checked.stderr}")
            text = (tree / entry).read_text(encoding="utf-8")
            if "Exec=zeb-lockerhand\n" not in text:
                failures.append(f"{entry}: Exec is not the installed command")
        # The manual sends the user to help the way the program offers it:
        # F1 and the dialogs' help buttons ("?" opens the welcome pages).
        manual = gzip.decompress((tree / "usr/share/man/man1/zeb-lockerhand.1.gz").read_bytes()).decode("utf-8")
        if "F1" not in manual or "Knopf \\(BqHilfe\\(lq" not in manual:
            failures.append("the manual does not name F1 and the help buttons as the way to help")
        runpath = run(["readelf", "-d", str(tree / "usr/lib/zeb-lockerhand/ZEB_LOHA")]).stdout
        if "$ORIGIN/lib" not in runpath:
            failures.append(f"the program does not find its libraries: {runpath}")

        # lintian only warns that it runs as root; its verdict is the same.
        env = dict(os.environ, HOME=tmp)
        lint = run(["lintian", "--no-tag-display-limit", deb], env=env)
        report = lint.stdout + lint.stderr
        errors = [line for line in report.splitlines() if line.startswith("E:")]
        print("lintian:\n" + (report.strip() or "(nothing)"))
        failures += [f"lintian: {line}" for line in errors]

    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("ok: package files, Depends, desktop entries and lintian")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
