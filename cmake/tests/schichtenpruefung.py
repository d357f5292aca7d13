"""The layer check of cmake/ZebLayers.cmake, run on small projects laid out
like ours (every target an INTERFACE library, so no compiler is needed):
each case configures one and expects the configure to pass, or to fail
naming what broke the rule. Usage: schichtenpruefung.py CMAKE ZEBLAYERS."""

import subprocess
import sys
import tempfile
from pathlib import Path

CMAKE, SCHICHTEN = sys.argv[1], sys.argv[2]

# folder -> {target: links}; the core targets (no widgets, by any path) are
# marked with a star.
AUFBAU = {
    "platform": {"zeb_platform*": []},
    "monitor": {"zeb_monitor": ["zeb_platform"]},
    "dialogs": {"zeb_dialogs": ["zeb_monitor"]},
    "app": {"ZEB_LOHA": ["zeb_dialogs"]},
    "install/laufwerke": {"zeb_installer_laufwerke": ["zeb_platform"]},
    "install/texte": {"zeb_installer_texte": []},
    "install/lauf": {"zeb_installer*": ["zeb_installer_laufwerke", "zeb_installer_texte"],
                     "installer_tests": ["zeb_installer"]},
    "install/system": {"zeb_installer_system": ["zeb_installer"]},
    "install/gui": {"zeb_installer_gui": ["zeb_installer", "zeb_platform"]},
    "install/dialogmodul": {"zeb_install_dialog": ["zeb_installer_gui", "zeb_installer_system"]},
}


def mit(*aenderungen):
    """The layout with more links: (folder, target, links...), a new target
    where the folder holds none of that name."""
    aufbau = {o: {z: list(l) for z, l in t.items()} for o, t in AUFBAU.items()}
    for ordner, ziel, *links in aenderungen:
        ziele = aufbau.setdefault(ordner, {})
        schluessel = next((z for z in ziele if z.rstrip("*") == ziel), ziel)
        ziele.setdefault(schluessel, []).extend(links)
    return aufbau


FAELLE = [
    ("the layers as they are", AUFBAU, None),
    ("the desktop services link the dialog above them", mit(("install/system", "zeb_installer_system",
                                                              "zeb_installer_gui")),
     "zeb_installer_system (layer 4) must not link zeb_installer_gui (layer 5)"),
    ("the interpreter's tests link the dialog", mit(("install/lauf", "installer_tests", "zeb_installer_gui")),
     "installer_tests (layer 3) must not link zeb_installer_gui (layer 5)"),
    ("a link upward through a target of the same folder",
     mit(("install/system", "zeb_installer_system", "zeb_installer_system_hilfe"),
         ("install/system", "zeb_installer_system_hilfe", "zeb_installer_gui")),
     "zeb_installer_system (layer 4) must not link zeb_installer_gui (layer 5)"),
    ("a layer of the installer links another of the same rank",
     mit(("install/texte", "zeb_installer_texte", "zeb_installer_laufwerke")),
     "zeb_installer_texte (layer 1) must not link zeb_installer_laufwerke (layer 1)"),
    ("the display-free interpreter links the dialog", mit(("install/lauf", "zeb_installer", "zeb_installer_gui")),
     "core target zeb_installer must not link zeb_installer_gui"),
    ("the display-free interpreter reaches widgets", mit(("install/lauf", "zeb_installer", "Qt6::Widgets")),
     "core target zeb_installer must not link Qt6::Widgets"),
    ("the installer links the program", mit(("install/lauf", "zeb_installer", "zeb_monitor")),
     "zeb_installer (install/lauf) must not link zeb_monitor (monitor): "
     "the program and the installer share only the platform layer"),
    ("the program links the installer", mit(("dialogs", "zeb_dialogs", "zeb_installer_laufwerke")),
     "the program and the installer share only the platform layer"),
    ("a folder of the installer without a rank", mit(("install/neu", "zeb_installer_neu", "zeb_installer")),
     "zeb_installer_neu lies in install/neu, which has no layer"),
    ("a layer of the program links one above", mit(("monitor", "zeb_monitor", "zeb_dialogs")),
     "zeb_monitor (layer 1) must not link zeb_dialogs (layer 4)"),
]


def schreibe(wurzel: Path, aufbau):
    kopf = ["cmake_minimum_required(VERSION 3.25)", "project(schichten LANGUAGES NONE)", f'include("{SCHICHTEN}")']
    for ordner, ziele in aufbau.items():
        kopf.append(f"add_subdirectory({ordner})")
        zeilen = []
        for ziel, links in ziele.items():
            name = ziel.rstrip("*")
            zeilen.append(f"add_library({name} INTERFACE)")
            if links:
                zeilen.append(f"target_link_libraries({name} INTERFACE {' '.join(links)})")
            if ziel.endswith("*"):
                zeilen.append(f"zeb_core_target({name})")
        (wurzel / ordner).mkdir(parents=True, exist_ok=True)
        (wurzel / ordner / "CMakeLists.txt").write_text("\n".join(zeilen) + "\n")
    kopf.append("zeb_check_layers()")
    (wurzel / "CMakeLists.txt").write_text("\n".join(kopf) + "\n")


def main():
    fehler = []
    with tempfile.TemporaryDirectory() as tmp:
        for nummer, (name, aufbau, erwartet) in enumerate(FAELLE):
            wurzel = Path(tmp) / str(nummer)
            schreibe(wurzel / "src", aufbau)
            r = subprocess.run([CMAKE, "-S", str(wurzel / "src"), "-B", str(wurzel / "bin")],
                               capture_output=True, text=True)
            # CMake wraps long messages; compare with the line breaks taken out.
            ausgabe = " ".join((r.stdout + r.stderr).split())
            if erwartet is None and r.returncode != 0:
                fehler.append(f"{name}: the configure failed:\n{r.stderr}")
            elif erwartet is not None and (r.returncode == 0 or erwartet not in ausgabe):
                fehler.append(f"{name}: expected a failed configure saying {erwartet!r}, got {r.returncode}:\n"
                              f"{r.stderr}")
            gescheitert = bool(fehler) and fehler[-1].startswith(name + ":")
            print(f"{'FAILED' if gescheitert else 'ok'}: {name}")
    if fehler:
        sys.exit("\n".join(fehler))


if __name__ == "__main__":
    main()
