#pragma once
// Pictures kept for as long as the running application object lives, and
// gone with it, so that a later application (a test's next one) starts
// empty. For pictures handed out again and again: Qt's pixmap cache keeps
// what an icon showed by the pixmap's identity, so a fresh pixmap each time
// a dialog opens or a button switches would add an entry each time, all
// day. GUI thread only; Tag tells caches with the same key type apart.

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>

namespace platform {

// The picture kept under `key`, made by `make` the first time. A null
// picture is not kept, so one that could not be made is tried again.
template <typename Tag, typename Key, typename Make> QPixmap cachedPixmap(const Key& key, Make&& make)
{
    struct Holder : QObject {
        using QObject::QObject;
        QHash<Key, QPixmap> pictures;
    };
    static QPointer<Holder> holder;
    if (!holder)
        holder = new Holder(QCoreApplication::instance());
    if (const auto it = holder->pictures.constFind(key); it != holder->pictures.cend())
        return *it;
    const QPixmap picture = make();
    if (!picture.isNull())
        holder->pictures.insert(key, picture);
    return picture;
}

} // namespace platform
