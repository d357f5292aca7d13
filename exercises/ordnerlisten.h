#pragma once
// Finds files by the names a catalogue gives (case-blind, never outside the
// folder) from remembered folder listings: a listing is read again only when
// the folder's stamp changed, so checking the frames
// of an animation costs one stat per folder and call. It does not look into
// the files themselves.

#include "platform/filestamp.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace uebung {

class OrdnerListen {
public:
    // For each name, the path of that existing file below ordner, or an empty
    // text when it is missing or the name is refused.
    QStringList vorhandeneDateien(const QString& ordner, const QStringList& namen);

private:
    struct Liste {
        platform::FileStamp stempel;
        bool frisch = false;              // listed within a second of the folder's change
        QHash<QString, bool> exakt;       // name -> is a folder
        QHash<QString, QString> ohneFall; // case-folded name -> first name so spelt
    };
    using Runde = QHash<QString, const Liste*>;
    const Liste* liste(const QString& ordner, Runde& runde);
    QString suche(const QString& ordner, const QString& name, Runde& runde);

    QHash<QString, Liste> m_listen;
};

} // namespace uebung
