#include "install/texte/kerntexte.h"
#include "install/texte/texte.h"

namespace installer {

void fuegeKerntexteHinzu(Texttabelle& t)
{
    using namespace kt;
    t.fuegeHinzu({
        {TitelInformation, "Information", "Information"},
        {TitelFehler, "Fehler", "Error"},
        {TitelBeachtung, "Zur Beachtung", "Information"},
        {TitelFrage, "Information", "Information"},

        {LabelQuelle, "Installation aus Verzeichnis:", "Install from directory:"},
        {LabelZiel, "Zielverzeichnis für Dateien", "Destination for installed application:"},
        {LabelStatus, "Status:", "Status:"},
        {KnopfInstallieren, "&Installieren", "&Install"},
        {KnopfBeenden, "&Beenden", "&Quit"},
        {StatusErwartet, "Verzeichnisangaben erwartet.", "Specify directory."},
        {StatusNeueEingaben, "Neue Eingaben erwartet.", "Specify directory."},
        {DialogTitel, "Installation", "Installation"},
        {SkriptFehltOderLeer, "Install.Inf nicht gefunden oder leer.", "Install.Inf not found or empty."},
        {SitzungsendeVerweigert, "Installation muß beendet werden, bevor nach DOS zurückgekehrt werden kann!",
         "Install must be finished or aborted to return to DOS!"},

        {KeinQuellverzeichnis, "Kein Quellverzeichnis angegeben!", "No source directory specified!"},
        {QuelleIoFehler, "IO-Fehler beim Wechseln zur Quelle:", "IO-error when reading source:"},
        {Fehlernummer, "Fehlernummer: ", "Error no.: "},
        {PfadNichtGefunden, "(Pfad nicht gefunden)", "(Path not found)"},

        {SkriptFehlt, "Datei Install.Inf nicht gefunden!", "File Install.Inf not found."},
        {Abgebrochen, "Installation wurde abgebrochen.", "Installation aborted."},
        {SichereSkript, "Sichere neue Install.Inf ...", "Saving new Install.Inf ..."},
        // This box has no English version.
        {SkriptNichtGespeichert1, "Die Datei kann nicht unter fol-", "Die Datei kann nicht unter fol-"},
        {SkriptNichtGespeichert2, "gendem Namen gespeichert werden:", "gendem Namen gespeichert werden:"},

        {IllegalesLaufwerk, "Illegale Laufwerksbezeichnung!", "Illegale Drive!"},
        {LaufwerkFehlt1, "Dieses Laufwerk ist auf diesem", "This drive does not exist"},
        {LaufwerkFehlt2, "Rechner nicht verfügbar!", "on this machine!"},
        {MehrfachDoppelpunkt1, "Mehrfache Angaben von ", "Multiple occurence of "},
        {MehrfachDoppelpunkt2, "sind in Verzeichnisnamen", "are not allowed in directory"},
        {MehrfachDoppelpunkt3, "nicht möglich!", "names!"},
        {VerzeichnisNicht1, "Kann das Verzeichnis", "Cannot create"},
        {VerzeichnisNicht2, "nicht anlegen!", "this directory!"},
        {WirdIgnoriert, "(wird ignoriert)", "(ignored)"},

        {Kopiere, "Kopiere ", "Copying "},
        {KopieExistiert, "Die zu installierende Datei", "The file to install "},
        {UeberschreibenFrage, "existiert bereits. Überschreiben?", "already exists. Overwrite?"},
        {FehlerKopieren, "Fehler beim Kopieren von", "Error copying "},
        {Nach, "nach", "to"},
        {KopieIgnoriert, " : wird ignoriert)", " : will be ignored)"},
        {EingabenErwartet, "Eingaben erwartet.", "Enter directory."},
        {Datenfehler, "Datenfehler beim Kopieren von ", "Data error when copying "},
        {Checksumme, "Checksumme: ", "Checksum: "},

        {GrundQuelleFehlt, "(Quelle fehlt", "(Source missing"},
        {GrundQuellpos, "(Quellpos nicht möglich", "(Fileerror in source"},
        {GrundGroesse, "(Dateigröße unlesbar", "(Filesize unreadable"},
        {GrundLesen, "(kann Daten nicht korrekt lesen", "(Error in reading file"},
        {GrundSchreiben, "(kann Daten nicht korrekt schreiben", "(Error in writing file"},
        {GrundQuelleSchliessen, "(kann Quelle nicht schließen", "(Cannot close source"},
        {GrundZielSchliessen, "(kann Zieldatei nicht schlie0en", "(Cannot close destination"},
        {GrundAllgemein, "(allgemeiner Fehler", "(general error"},

        {NameUnzuordenbar1, "Kann Dateinamen der zu dekomprimierenden ", "Cannot create full name of decompressed "},
        {NameUnzuordenbar2, "Datei nicht zuordnen.", "file."},
        {Datei, "Datei: ", "File: "},
        {Dekomprimiere, "Dekomprimiere ", "Decompressing"},
        {ExpandiertExistiert, "Die zu installierende Datei", "The file to install"},
        {FehlerDekomprimieren, "Fehler beim Dekomprimieren:", "Error when decompressing:"},
        {Quelle, "Quelle:", "Source:"},
        {Ziel, "Ziel:", "Destination:"},
        {Fehlernr, "Fehlernr.:", "Errorno.:"},

        {PlatteUnlesbarStatus, "Platte: Kann Speicherbedarf nicht lesen.", "Harddisk: Cannot read free space on disk."},
        {PlatteUnlesbar, "Kann erforderlichen Speicherplatz nicht lesen. ", "Cannot read free space on disk. "},
        {SetupDefekt, "Möglicherweise ist Setup.Inf defekt.", "Setup.Inf possibly destroyed."},
        {PlatteZuKlein, "Unzureichender Speicherplatz auf der Festplatte:", "Insufficient free space on harddisk:"},
        {Vorhanden, " vorhanden", "available"},
        {PlatteBenoetigt, " benötigt", "needed"},
        {SpeicherUnlesbarStatus, "Hauptspeicher:Kann Speicherbedarf nicht lesen.",
         "RAM-Memoryr: Cannot read required size."},
        {SpeicherUnlesbar, "Kann erforderlichen Speicherplatz nicht lesen. ", "Cannot read RAM required memory. "},
        {SpeicherZuKlein, "Unzureichender Hauptspeicher:", "Insufficient main memory:"},
        {SpeicherBenoetigt, " benötigt", "required"},

        {DiskNummerUnlesbar, "Kann Nummer nicht lesen.", "Cannot read number."},
        {DiskEinlegen1, "Bitte legen Sie die Diskette ", "Please insert disk no."},
        {DiskEinlegen2, " ein!", "!"},
        {FalscheDisk, "Falsche Diskette. Erforderlich ist Diskette ", "Wrong disk! Requested was disk "},
        {NeueDisk, "Neue Diskette versuchen?", "Retry with a new disk?"},
        {DiskFehlt1, "Diskette ", "disk"},
        {DiskFehlt2, " fehlt!", " missing!"},
    });
}

} // namespace installer
