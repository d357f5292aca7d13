#include "install/batch/transkript.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace installer::batch {

namespace {

// QJsonObject sorts its keys, so the object is put together here; each key
// and value is still written by the JSON library, as the one element of an
// array whose brackets are then cut off.
QByteArray alsJson(const QJsonValue& wert)
{
    const QByteArray feld = QJsonDocument(QJsonArray{wert}).toJson(QJsonDocument::Compact);
    return feld.mid(1, feld.size() - 2);
}

} // namespace

bool Transkript::oeffne(const QString& dateiname)
{
    if (dateiname.isEmpty())
        return true;
    m_datei.setFileName(dateiname);
    return m_datei.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

QByteArray Transkript::zeile(const Ereignis& ereignis)
{
    QByteArray z = "{";
    for (const auto& [schluessel, wert] : ereignis) {
        if (z.size() > 1)
            z += ',';
        z += alsJson(schluessel) + ':' + alsJson(wert);
    }
    return z + '}';
}

void Transkript::schreibe(const Ereignis& ereignis)
{
    if (!m_datei.isOpen())
        return;
    m_datei.write(zeile(ereignis) + '\n');
    m_datei.flush();
}

} // namespace installer::batch
