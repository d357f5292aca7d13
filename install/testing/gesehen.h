#pragma once
// What a script run showed, as one line per box, status text, wait and beep
// ("information Information: text", "status: text", "wait 3", "beep"), and
// script texts built from lines, for tables that compare both as lists.

#include "install/testing/testoberflaeche.h"

#include <QStringList>

#include <initializer_list>

namespace installer::test {

inline QString skript(std::initializer_list<QString> zeilen)
{
    return QStringList(zeilen).join(u'\n') + u'\n';
}

inline QString boxart(BoxArt a)
{
    switch (a) {
    case BoxArt::Information:
        return QStringLiteral("information");
    case BoxArt::Fehler:
        return QStringLiteral("error");
    case BoxArt::Hinweis:
        return QStringLiteral("notice");
    case BoxArt::Frage:
        return QStringLiteral("question");
    case BoxArt::AnderesSymbol:
        return QStringLiteral("other");
    }
    return {};
}

inline QStringList gesehen(const TestOberflaeche& ui)
{
    QStringList aus;
    for (const auto& e : ui.ereignisse) {
        switch (e.art) {
        case Ereignis::Art::Box:
            aus.append(boxart(e.box) + u' ' + e.titel + QStringLiteral(": ") + e.text);
            break;
        case Ereignis::Art::Status:
            aus.append(QStringLiteral("status: ") + e.text);
            break;
        case Ereignis::Art::Warten:
            aus.append(QStringLiteral("wait %1").arg(e.sekunden));
            break;
        case Ereignis::Art::Piep:
            aus.append(QStringLiteral("beep"));
            break;
        default:
            break;
        }
    }
    return aus;
}

} // namespace installer::test
