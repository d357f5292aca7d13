#pragma once
// Decoded exercise pictures, kept by path and reused while the file's stamp
// stays the same, so an animation frame costs a stat and no decoding. A
// file that cannot be decoded is remembered as such until it changes. It
// holds at most a few animations' worth of pixels (the least recently used
// go first) and is emptied when the last exercise dialog closes, so the
// reminders of a day leave nothing behind. It never looks outside the
// paths it is given.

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

    void leeren();
    // Bytes of pixels held now.
    qint64 belegt() const { return m_belegt; }
    static constexpr qint64 kHoechstBytes = 6 * 1024 * 1024; // one 12-frame animation of 300 × 300 and more

private:
    struct Eintrag {
        platform::FileStamp stempel;
        QPixmap bild;
        quint64 zuletzt = 0;
    };
    void begrenzen();
    // Drops the entry of path, if any, with its bytes.
    void vergiss(const QString& path);

    QHash<QString, Eintrag> m_eintraege;
    quint64 m_zugriffe = 0;
    qint64 m_belegt = 0;
};

} // namespace uebung
