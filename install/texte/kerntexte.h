#pragma once
// Numbers of the core's texts in the installer's text table (German n,
// English n + 1000). The dialog takes its labels from here too.

namespace installer::kt {

constexpr int TitelInformation = 1;
constexpr int TitelFehler = 2;
constexpr int TitelBeachtung = 3;
constexpr int TitelFrage = 4;

constexpr int LabelQuelle = 10;
constexpr int LabelZiel = 11;
constexpr int LabelStatus = 12;
constexpr int KnopfInstallieren = 13;
constexpr int KnopfBeenden = 14;
constexpr int StatusErwartet = 15;
constexpr int StatusNeueEingaben = 16;
constexpr int DialogTitel = 17;
constexpr int SkriptFehltOderLeer = 18;
constexpr int SitzungsendeVerweigert = 19;

constexpr int KeinQuellverzeichnis = 20;
constexpr int QuelleIoFehler = 21;
constexpr int Fehlernummer = 22;
constexpr int PfadNichtGefunden = 23;

constexpr int SkriptFehlt = 25;
constexpr int Abgebrochen = 26;
constexpr int SichereSkript = 27;
constexpr int SkriptNichtGespeichert1 = 28;
constexpr int SkriptNichtGespeichert2 = 29;

constexpr int IllegalesLaufwerk = 30;
constexpr int LaufwerkFehlt1 = 31;
constexpr int LaufwerkFehlt2 = 32;
constexpr int MehrfachDoppelpunkt1 = 33;
constexpr int MehrfachDoppelpunkt2 = 34;
constexpr int MehrfachDoppelpunkt3 = 35;
constexpr int VerzeichnisNicht1 = 36;
constexpr int VerzeichnisNicht2 = 37;
constexpr int WirdIgnoriert = 38;

constexpr int Kopiere = 40;
constexpr int KopieExistiert = 41;
constexpr int UeberschreibenFrage = 42;
constexpr int FehlerKopieren = 43;
constexpr int Nach = 44;
constexpr int KopieIgnoriert = 45;
constexpr int EingabenErwartet = 46;
constexpr int Datenfehler = 47;
constexpr int Checksumme = 48;

constexpr int GrundQuelleFehlt = 50;
constexpr int GrundQuellpos = 51;
constexpr int GrundGroesse = 52;
constexpr int GrundLesen = 53;
constexpr int GrundSchreiben = 54;
constexpr int GrundQuelleSchliessen = 55;
constexpr int GrundZielSchliessen = 56;
constexpr int GrundAllgemein = 57;

constexpr int NameUnzuordenbar1 = 60;
constexpr int NameUnzuordenbar2 = 61;
constexpr int Datei = 62;
constexpr int Dekomprimiere = 63;
constexpr int ExpandiertExistiert = 64;
constexpr int FehlerDekomprimieren = 65;
constexpr int Quelle = 66;
constexpr int Ziel = 67;
constexpr int Fehlernr = 68;

constexpr int PlatteUnlesbarStatus = 70;
constexpr int PlatteUnlesbar = 71;
constexpr int SetupDefekt = 72;
constexpr int PlatteZuKlein = 73;
constexpr int Vorhanden = 74;
constexpr int PlatteBenoetigt = 75;
constexpr int SpeicherUnlesbarStatus = 76;
constexpr int SpeicherUnlesbar = 77;
constexpr int SpeicherZuKlein = 78;
constexpr int SpeicherBenoetigt = 79;

constexpr int DiskNummerUnlesbar = 80;
constexpr int DiskEinlegen1 = 81;
constexpr int DiskEinlegen2 = 82;
constexpr int FalscheDisk = 83;
constexpr int NeueDisk = 84;
constexpr int DiskFehlt1 = 85;
constexpr int DiskFehlt2 = 86;

} // namespace installer::kt
