#pragma once
// UebungsKatalog: the exercise catalogue UEBUNG.INI beside the program with
// its description and picture files in the data folder. Every lookup asks
// the files anew (a hand edit shows at the next call); parsed texts are kept
// only as long as the file's stamp stays the same. No widgets here, and no
// file but the catalogue and those inside the data folder is ever opened.

#include "exercises/ordnerlisten.h"
#include "exercises/tprofile.h"
#include "platform/filestamp.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace uebung {

struct GruppenScan {
    bool katalogGefunden = false;
    QStringList gruppen; // group (section) names in file order, without brackets
};

// Where a user's own catalogue may lie: in the config folder, and only
// where the program folder is not the user's to write (a system-wide
// install). The default keeps the catalogue beside the program.
struct KatalogOrt {
    bool programmOrdnerBeschreibbar = true;
    QString configHome; // $XDG_CONFIG_HOME or ~/.config
};

class UebungsKatalog {
public:
    // datenVerzeichnis is <program folder>/data; the catalogue is looked for
    // in the folder that holds it, or as the user's own copy (see KatalogOrt).
    // Description and picture files always come from datenVerzeichnis.
    UebungsKatalog(platform::ProfileStore& store, QString datenVerzeichnis, KatalogOrt ort = {});

    QString katalogPfad() const; // <program folder>/UEBUNG.INI (as it lies on disk if found)

    // The group scan the exercise dialog runs at creation.
    GruppenScan scanneGruppen();
    QStringList gruppen() { return scanneGruppen().gruppen; }
    // "Datei <path> nicht gefunden! Fataler Fehler: keine Übungen installiert!"
    QString fehlendMeldung() const;

    // Lookups by group (section) name; exercises count from 1.
    int anzahl(const QString& gruppe);              // 0..99; missing or negative gives 0
    QString gruppenName(const QString& gruppe);     // key Name
    QStringList gruppenInfo(const QString& gruppe); // notes, at most 99 lines, "." gives " "
    QString titel(const QString& gruppe, int nr);
    // Lines to show: none when no file is named, ">>>Keine Beschreibung
    // gefunden<<<" when the named file is missing or unreadable.
    QStringList beschreibung(const QString& gruppe, int nr);
    QString bilderListe(const QString& gruppe, int nr);   // raw DataNNBMP value
    QStringList bildNamen(const QString& gruppe, int nr); // blank names skipped
    QStringList bilder(const QString& gruppe, int nr);    // existing picture files only
    QString bildPfad(const QString& name);                // existing file or empty

    // Tab captions carry one blank on each side of the group name.
    static QString tabBeschriftung(const QString& gruppe);
    static QString gruppenSektion(const QString& beschriftung);
    static QString nummerAnhaengen(const QString& prefix, quint16 nummer, int stellen);
    // n-th name (from 1) of a picture list, blank names skipped; empty past the end.
    static QString bildName(const QString& liste, int n);

    static QString keineBeschreibung(); // ">>>Keine Beschreibung gefunden<<<"

private:
    struct GelesenerText {
        platform::FileStamp stempel;
        QStringList zeilen;
    };
    // The catalogue entry key of group, set up for reading.
    TProfile& eintrag(const QString& gruppe, const QString& key);
    QString lookup(const QString& gruppe, const QString& key);
    // Key DataNN<suffix> of exercise nr.
    static QString dataSchluessel(int nr, QLatin1StringView suffix);
    // Lines of a text file, cached while its stamp stays; false when it
    // cannot be read.
    bool zeilenAusDatei(const QString& pfad, QStringList& zeilen);
    const QString& katalogDatei();
    // The catalogue file to read now, or empty when there is none.
    QString vorhandenerKatalog();

    QString m_datenVerzeichnis;
    QString m_programmVerzeichnis;
    TProfile m_profile;
    QHash<QString, GelesenerText> m_texte;
    QString m_katalogPfad;
    KatalogOrt m_ort;
    OrdnerListen m_ordner;
};

} // namespace uebung
