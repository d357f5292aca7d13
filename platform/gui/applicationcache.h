#pragma once
// Values kept for as long as the running application object lives, and
// gone with it, so that a later application (a test's next one) starts
// empty. For pictures handed out again and again: Qt's pixmap cache keeps
// what an icon showed by the pixmap's identity, so a fresh pixmap each time
// a dialog opens or a button switches would add an entry each time, all
// day. GUI thread only; Tag tells caches of the same types apart.

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QPointer>

namespace platform {

template <typename Tag, typename Key, typename Value>
QHash<Key, Value>& applicationCache()
{
    struct Holder : QObject {
        using QObject::QObject;
        QHash<Key, Value> values;
    };
    static QPointer<Holder> holder;
    if (!holder)
        holder = new Holder(QCoreApplication::instance());
    return holder->values;
}

} // namespace platform
