#pragma once
// Decoded exercise pictures, kept by path and reused while the file's stamp
// stays the same, so an animation frame costs a stat and no decoding. A
// file that cannot be decoded is remembered as such until it changes. It
// never looks outside the paths it is given.

#include "platform/filestamp.h"

#include <QHash>
#include <QPixmap>
#include <QString>

namespace uebung {

class BildCache {
public:
    static BildCache& instance(); // shared by every dialog of the program

    // The picture of path; a null pixmap when it is missing or not a picture.
    QPixmap bild(const QString& path);

    void leeren() { m_eintraege.clear(); }

private:
    struct Eintrag {
        platform::FileStamp stempel;
        QPixmap bild;
        quint64 zuletzt = 0;
    };
    void begrenzen();

    QHash<QString, Eintrag> m_eintraege;
    quint64 m_zugriffe = 0;
};

} // namespace uebung
