#pragma once
// The settings record and its file ZEB_LOHA.INI: built-in defaults, loading
// over them with the file's parsing rules, and writing all nineteen keys
// back. It does not decide when to load or save; the life cycle does.

#include "platform/profile.h"

#include <QString>
#include <QtGlobal>

namespace monitor {

struct TEinstellungsDaten {
    QString Name;
    qint16 SitzProzent = 0;
    qint16 PCProzent = 0;
    bool Write10Finger = false;
    QString ArbeitsZeitBeginn;
    QString ArbeitsZeitEnde;
    bool ShowInfo = false;
    bool BeepOnEvent = false;
    bool StandBy = false;
    bool AktivStart = false;
    qint32 MaxKlicksTag = 0;
    qint32 MaxKlicksStunde = 0;
    qint32 MaxKlicks = 0;
    qint32 MaxKeysTag = 0;
    qint32 MaxKeysStunde = 0;
    qint32 MaxKeys = 0;
    quint16 SeksPauseMax = 0;
    quint16 SeksUebungMax = 0;
    qint16 Speed = 0;
    // Key RuheBeiVollbild in [User]: a reminder due while a full-screen
    // window is active waits silently. Not part of the settings dialog.
    bool RuheBeiVollbild = true;

    bool operator==(const TEinstellungsDaten&) const = default;
};

void SetzeStandardwerte(TEinstellungsDaten& e);

inline constexpr const char* kEinstellungsDatei = "ZEB_LOHA.INI";

// Problems met while loading, one German message each, in file order.
struct LadeErgebnis {
    QStringList fehler;
    bool ok() const { return fehler.isEmpty(); }
};

class EinstellungsDatei {
public:
    EinstellungsDatei(platform::ProfileStore& store, QString path);

    // Reads every key over e. A bad numeric value is reported and leaves
    // that one field as it was; the other keys still load.
    LadeErgebnis LadeEinstellungen(TEinstellungsDaten& e) const;

    // Writes all nineteen keys in one atomic replacement; unknown keys and
    // comments in the file stay.
    platform::WriteResult SpeichereEinstellungen(const TEinstellungsDaten& e) const;

    const QString& path() const { return m_path; }

private:
    platform::ProfileStore& m_store;
    QString m_path;
};

} // namespace monitor
