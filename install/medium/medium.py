"""Builds the program's installation medium: a folder holding the installer
`install` (with its dialog module and the one library of ours they need), `Install.dat` and the files
that Install.inf copies, the program file and its libraries compressed.

The script in the source tree names every file but the pictures and texts of
data/, which the build generates; a line "REM @DATEN@" marks where their copy
lines go. Every copy line gets the checksum of the file as it lies on the
medium (for a compressed file: of the compressed bytes), so the installer
verifies each one. The build fails where the script names a file the medium
lacks, or the medium holds a file no line copies."""

import argparse
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

MARKE = "REM @DATEN@"


def fehler(text):
    sys.exit(f"medium: {text}")


def schreibe_wenn_anders(ziel: Path, inhalt: bytes, ausfuehrbar=False):
    """Leaves an unchanged file alone, so that its time stamp stays."""
    if not ziel.exists() or ziel.read_bytes() != inhalt:
        ziel.parent.mkdir(parents=True, exist_ok=True)
        tmp = ziel.with_name(ziel.name + ".tmp")
        tmp.write_bytes(inhalt)
        tmp.chmod(0o755 if ausfuehrbar else 0o644)
        tmp.replace(ziel)


def pruefsumme(daten: bytes) -> str:
    return f"{sum(daten) & 0xFFFF:04X}"


def schluesselwort(zeile: str) -> str:
    """Field 0 at '=', cleaned and upper-cased, as the installer reads it."""
    erlaubt = set("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#+,-./:=@\\_|")
    vorne, in_quotes = "", False
    for c in zeile:
        if c == '"':
            in_quotes = not in_quotes
        elif c == "=" and not in_quotes:
            break
        if in_quotes or c in erlaubt or c == '"':
            vorne += c
    return vorne.upper()


def png_pixel(png: bytes):
    """Width, height and RGBA rows of an 8-bit RGBA PNG without interlace,
    as the build draws the program's icon."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        fehler("the icon is no PNG")
    an, idat, kopf = 8, b"", None
    while an < len(png):
        laenge, art = struct.unpack(">I4s", png[an:an + 8])
        inhalt = png[an + 8:an + 8 + laenge]
        if art == b"IHDR":
            kopf = struct.unpack(">IIBBBBB", inhalt)
        elif art == b"IDAT":
            idat += inhalt
        an += 12 + laenge
    breite, hoehe, tiefe, farbart, _, _, zeilensprung = kopf
    if (tiefe, farbart, zeilensprung) != (8, 6, 0):
        fehler("the icon is no 8-bit RGBA PNG without interlace")
    roh, zeilen, vorige = zlib.decompress(idat), [], bytearray(4 * breite)
    for y in range(hoehe):
        filter_art = roh[y * (4 * breite + 1)]
        z = bytearray(roh[y * (4 * breite + 1) + 1:(y + 1) * (4 * breite + 1)])
        for i in range(len(z)):
            a = z[i - 4] if i >= 4 else 0
            b = vorige[i]
            c = vorige[i - 4] if i >= 4 else 0
            if filter_art == 1:
                z[i] = (z[i] + a) & 0xFF
            elif filter_art == 2:
                z[i] = (z[i] + b) & 0xFF
            elif filter_art == 3:
                z[i] = (z[i] + (a + b) // 2) & 0xFF
            elif filter_art == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                z[i] = (z[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        zeilen.append(bytes(z))
        vorige = z
    return breite, hoehe, zeilen


def ico_bitmap(breite, hoehe, zeilen) -> bytes:
    """A 32-bit bitmap of an icon file: colour rows bottom-up, then the mask."""
    kopf = struct.pack("<IiiHHIIiiII", 40, breite, 2 * hoehe, 1, 32, 0, 0, 0, 0, 0, 0)
    farbe, maske = b"", b""
    for z in reversed(zeilen):
        farbe += b"".join(bytes((z[i + 2], z[i + 1], z[i], z[i + 3])) for i in range(0, len(z), 4))
        bits = bytearray((breite + 31) // 32 * 4)
        for x in range(breite):
            if z[4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        maske += bytes(bits)
    return kopf + farbe + maske


def ico_datei(symbole: Path) -> bytes:
    """The program's icon file as Windows keeps one: bitmaps for the small
    sizes, a PNG for the large one."""
    bilder = []
    for groesse in (16, 32, 48):
        breite, hoehe, zeilen = png_pixel((symbole / f"{groesse}x{groesse}/apps/zeb-lockerhand.png").read_bytes())
        bilder.append((breite, hoehe, ico_bitmap(breite, hoehe, zeilen)))
    bilder.append((256, 256, (symbole / "256x256/apps/zeb-lockerhand.png").read_bytes()))
    verzeichnis = struct.pack("<HHH", 0, 1, len(bilder))
    anfang = 6 + 16 * len(bilder)
    for breite, hoehe, daten in bilder:
        verzeichnis += struct.pack("<BBBBHHII", breite % 256, hoehe % 256, 0, 0, 1, 32, len(daten), anfang)
        anfang += len(daten)
    return verzeichnis + b"".join(daten for _, _, daten in bilder)


def mit_eigenem_suchpfad(quelle: Path, ziel: Path, patchelf: str):
    """A copy that finds its libraries beside itself, not in the build tree."""
    shutil.copyfile(quelle, ziel)
    subprocess.run([patchelf, "--set-rpath", "$ORIGIN", str(ziel)], check=True)
    ziel.chmod(0o755)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--skript", required=True)
    a.add_argument("--ausgabe", required=True)
    a.add_argument("--installer", required=True)
    a.add_argument("--dialog", required=True, help="the installer's dialog module")
    a.add_argument("--sitzung", required=True, help="the installer's session end module for batch runs")
    a.add_argument("--programm", required=True)
    a.add_argument("--bibliothek", action="append", default=[])
    a.add_argument("--leser", required=True, help="the input reader process, installed beside libtastfang.so")
    a.add_argument("--bin", required=True, help="the build's program folder")
    a.add_argument("--hilfe", required=True)
    a.add_argument("--hintergrund", required=True)
    a.add_argument("--symbole", required=True, help="the icon theme folder the build draws the program's icon into")
    a.add_argument("--compress", required=True)
    a.add_argument("--scramble", required=True)
    a.add_argument("--patchelf", required=True)
    args = a.parse_args()

    aus = Path(args.ausgabe)
    aus.mkdir(parents=True, exist_ok=True)
    erzeugt = set()

    def lege_ab(name: str, inhalt: bytes, ausfuehrbar=False):
        schreibe_wenn_anders(aus / name, inhalt, ausfuehrbar)
        erzeugt.add(name)

    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        # The installer itself, its two modules (loaded from beside it) and
        # the library of ours they load.
        mit_eigenem_suchpfad(Path(args.installer), tmp / "install", args.patchelf)
        lege_ab("install", (tmp / "install").read_bytes(), True)
        for modul in (Path(args.dialog), Path(args.sitzung)):
            mit_eigenem_suchpfad(modul, tmp / modul.name, args.patchelf)
            lege_ab(modul.name, (tmp / modul.name).read_bytes())
        for bibliothek in args.bibliothek:
            if Path(bibliothek).name == "libzeb_platform.so":
                mit_eigenem_suchpfad(Path(bibliothek), tmp / "libzeb_platform.so", args.patchelf)
                lege_ab("libzeb_platform.so", (tmp / "libzeb_platform.so").read_bytes(), True)

        # The input reader the hook library starts from beside itself; it
        # travels as it is, since its name has no full stop to expand by.
        mit_eigenem_suchpfad(Path(args.leser), tmp / "tastfang_reader", args.patchelf)
        lege_ab("tastfang_reader", (tmp / "tastfang_reader").read_bytes(), True)

        # The program and its libraries, compressed; the header keeps the
        # replaced last character of each name. The expansion needs a full
        # stop in the name, so the program travels as ZEB_LOHA.EXE and the
        # script renames it.
        for datei in [args.programm] + args.bibliothek:
            name = Path(datei).name
            if datei == args.programm and "." not in name:
                name += ".EXE"
            klar = tmp / "gepackt" / name
            klar.parent.mkdir(exist_ok=True)
            mit_eigenem_suchpfad(Path(datei), klar, args.patchelf)
            gepackt = klar.with_name(klar.name[:-1] + "_")
            subprocess.run([args.compress, str(klar), str(gepackt)], check=True)
            lege_ab(gepackt.name, gepackt.read_bytes())

    # The catalogue as the build lays it out for the program: beside it, or
    # (in the older layout) inside data/. Either way it goes beside the
    # program on the target.
    bin_ordner = Path(args.bin)
    kataloge = [p for p in (bin_ordner / "UEBUNG.INI", bin_ordner / "data" / "UEBUNG.INI") if p.is_file()]
    if not kataloge:
        fehler(f"no UEBUNG.INI in {bin_ordner} or its data folder")
    lege_ab("UEBUNG.INI", kataloge[0].read_bytes())
    lege_ab(Path(args.hilfe).name, Path(args.hilfe).read_bytes())
    lege_ab("ZEB.WMF", Path(args.hintergrund).read_bytes())
    lege_ab("ZEB_LOHA.ICO", ico_datei(Path(args.symbole)))
    daten = sorted(p for p in (bin_ordner / "data").iterdir() if p.is_file() and p.name.upper() != "UEBUNG.INI")
    if not daten:
        fehler(f"{bin_ordner / 'data'} holds no files")
    for p in daten:
        lege_ab(f"data/{p.name}", p.read_bytes())

    # The script: checksums in, the data lines at the mark.
    zeilen = Path(args.skript).read_bytes().decode("cp1252").split("\r\n")
    if zeilen and zeilen[-1] == "":
        zeilen.pop()
    if zeilen.count(MARKE) != 1:
        fehler(f"{args.skript} needs the line {MARKE} exactly once")
    kopiert = set()
    neu = []
    for nummer, zeile in enumerate(zeilen, 1):
        if zeile == MARKE:
            kandidaten = [f"COPY=data\\{p.name}" for p in daten]
        else:
            kandidaten = [zeile]
        for z in kandidaten:
            if schluesselwort(z) == "COPY" and "[" not in z:
                name = z.split("=", 1)[1].strip()
                datei = aus / name.replace("\\", "/")
                if not datei.is_file():
                    fehler(f"{args.skript}:{nummer}: the medium has no file {name}")
                kopiert.add(name.replace("\\", "/"))
                z = f"{z}[{pruefsumme(datei.read_bytes())}]"
            neu.append(z)
    ungenannt = sorted(erzeugt - kopiert - {"install", Path(args.dialog).name, Path(args.sitzung).name,
                                            "libzeb_platform.so", "ZEB.WMF"})
    if ungenannt:
        fehler(f"no line of {args.skript} copies {', '.join(ungenannt)}")

    with tempfile.TemporaryDirectory() as tmp:
        inf = Path(tmp) / "Install.inf"
        inf.write_bytes("".join(z + "\r\n" for z in neu).encode("cp1252"))
        dat = Path(tmp) / "Install.dat"
        subprocess.run([args.scramble, str(inf), str(dat)], check=True)
        lege_ab("Install.dat", dat.read_bytes())

    # Whatever an earlier build left that this one no longer makes.
    for p in sorted(aus.rglob("*"), reverse=True):
        name = p.relative_to(aus).as_posix()
        if p.is_file() and name not in erzeugt:
            p.unlink()
        elif p.is_dir() and not any(p.iterdir()):
            p.rmdir()


if __name__ == "__main__":
    main()
