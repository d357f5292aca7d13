#include "transkript.h"

#include <QJsonDocument>

namespace installer::batch {

bool Transkript::oeffne(const QString& dateiname)
{
    if (dateiname.isEmpty())
        return true;
    m_datei.setFileName(dateiname);
    return m_datei.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void Transkript::schreibe(const QJsonObject& ereignis)
{
    if (!m_datei.isOpen())
        return;
    m_datei.write(QJsonDocument(ereignis).toJson(QJsonDocument::Compact) + '\n');
    m_datei.flush();
}

} // namespace installer::batch
