#pragma once
// Verlaufsdatei: the history file, an SQLite database of counts and times
// only. One row per minute with input or a reminder, keyed by the UTC minute
// with the local offset beside it, so a day is always the user's local day;
// one row per local day for what belongs to the day (pauses, minutes off)
// and for old minutes folded into it. It writes, folds and reads; when to
// write is the recorder's business, what to show the window's.

#include "verlauf/pruefpunkt.h"

#include <QDate>
#include <QString>

#include <span>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace verlauf {

// Minutes since 1970-01-01 00:00 UTC.
using UtcMinute = qint64;
// Days since 1970-01-01 in local terms: (UtcMinute + offset) / 1440.
using Tagnummer = qint64;

inline constexpr int kSchemaVersion = 2;

// The SQL that takes the file from one schema version to the next: step n
// (counted from 0) turns version n into n + 1, so a new file (version 0)
// runs them all and an older one the rest. Each runs in one transaction
// with the version's bump.
using Schemaschritte = std::span<const char* const>;
Schemaschritte schemaschritte();

// The reminders of a minute, one bit per kind (the dispatcher shows at most
// one per minute; two copies may show one each).
enum ErinnerungsBit : int { kPauseBit = 1, kUebungBit = 2, kGrenzeBit = 4 };

Tagnummer tagnummer(const QDate& tag);
QDate datumAus(Tagnummer tag);
// The local day of a stored minute.
inline Tagnummer tagVon(UtcMinute minute, int versatz)
{
    return (minute + versatz) / 1440;
}

struct Minutenzeile {
    UtcMinute minute = 0;
    int versatz = 0; // local offset in minutes east of UTC
    qint64 tasten = 0;
    qint64 tastenGewichtet = 0; // as the limits see them: times the ten-finger factor
    qint64 klicks = 0;
    qint64 klicksGewichtet = 0;
    int erinnerungen = 0; // ErinnerungsBit of the reminders shown
    int uebungen = 0;     // ErinnerungsBit of those answered with an exercise
    bool aus = false;     // the monitor was off or paused in this minute
    bool leer() const { return tasten == 0 && klicks == 0 && erinnerungen == 0 && uebungen == 0; }
};

// What a day adds beside its minutes.
struct Tageszusatz {
    Tagnummer tag = 0;
    int pausen = 0;        // pauses for a while begun from the tray
    int pausenMinuten = 0; // minutes spent in such a pause
    int ausMinuten = 0;    // minutes the program ran with the monitor off
};

// When the write-ahead log is copied into the file, in pages of the log.
struct Pruefpunktgrenzen {
    // From here on a thread of its own does it (SQLite's own mark).
    int imHintergrund = 1000;
    // Past this the checkpoints begun have not emptied the log, and the
    // writer does it itself at the commit, as SQLite would, so that the log
    // never grows without bound.
    int aufDemSchreiber = 4000;
};

class Verlaufsdatei {
public:
    // schritte: the program's own, unless a test brings others.
    explicit Verlaufsdatei(QString pfad, Schemaschritte schritte = schemaschritte());
    ~Verlaufsdatei();
    Verlaufsdatei(const Verlaufsdatei&) = delete;
    Verlaufsdatei& operator=(const Verlaufsdatei&) = delete;

    struct Oeffnung {
        bool ok = false;
        QString beiseite; // where a damaged file was moved, else empty
    };
    // Opens or creates the file (mode 0600, folder 0700) and takes an older
    // schema over. A damaged file ("not a database", a failed check) is
    // moved aside as <name>.defekt-<heute> and a new one begun. A file that
    // is busy, on a full disk or in a read-only folder, one whose taking
    // over fails, and one of a newer program are left as they are: ok
    // false, fehler() says why, and a later call tries again.
    Oeffnung oeffnen(const QDate& heute);
    // Opens an existing file to read only: nothing is created, moved or
    // written (the export); an older schema is read as it is. False with
    // fehler() when it is missing, unreadable or of a newer program.
    bool oeffnenZumLesen();
    bool offen() const { return m_db != nullptr; }
    void schliessen();

    // Adds the rows to what is stored (counts add up, so two copies of the
    // program never lose each other's), all in one transaction: on failure
    // nothing is written and the caller keeps the rows.
    bool schreiben(const std::vector<Minutenzeile>& minuten, const std::vector<Tageszusatz>& tage);
    // Folds the minutes of the local days before vor into their day rows.
    bool falten(Tagnummer vor);
    // Removes the whole history.
    bool loeschen();

    QString fehler() const { return m_fehler; }
    QString pfad() const { return m_pfad; }
    sqlite3* db() const { return m_db; }

    void setPruefpunktgrenzen(const Pruefpunktgrenzen& grenzen) { m_grenzen = grenzen; }
    // The pages in the write-ahead log after the last commit.
    int walSeiten() const { return m_walSeiten; }
    Pruefpunkt& pruefpunkt() { return m_pruefpunkt; }
    // How often the writer had to do it itself.
    int pruefpunkteAufDemSchreiber() const { return m_aufDemSchreiber; }

private:
    enum class Befund { Gesund, Beschaedigt, Unerreichbar };
    Befund aufmachen();
    bool versionLesen(int& version);
    // False also when a newer program wrote the file.
    bool versionVertraeglich(int& version);
    bool schemaNachziehen();
    bool ausfuehren(const char* sql);
    // Rolls an open transaction back, keeping the error that ended it.
    bool abbrechen();
    bool beiseiteLegen(const QDate& heute, QString& ziel);
    void fehlerMerken(const char* was);
    // After a commit: the log copied into the file where it has grown enough.
    void pruefpunktWennFaellig();

    QString m_pfad;
    Schemaschritte m_schritte;
    QString m_fehler;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_minute = nullptr;
    sqlite3_stmt* m_tag = nullptr;
    sqlite3_stmt* m_falten = nullptr;
    sqlite3_stmt* m_faltenLoeschen = nullptr;
    Pruefpunktgrenzen m_grenzen;
    Pruefpunkt m_pruefpunkt;
    int m_walSeiten = 0;
    // The log's pages when the last checkpoint was begun that left some.
    int m_letzterVersuch = 0;
    int m_aufDemSchreiber = 0;
};

// $XDG_STATE_HOME/zeb-lockerhand/verlauf.sqlite (~/.local/state when unset
// or not absolute).
QString standardPfad();

} // namespace verlauf
