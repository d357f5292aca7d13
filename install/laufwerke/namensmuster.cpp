#include "install/laufwerke/namensmuster.h"

#include <QFile>

namespace installer {

namespace {

bool istAscii(QByteArrayView b)
{
    for (const char c : b)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// ASCII letters folded by hand, not through the C locale, so that no
// locale's own idea of case can change a match.
char klein(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

Namensmuster::Namensmuster(const QString& name) : m_name(name), m_roh(QFile::encodeName(name)), m_ascii(istAscii(m_roh))
{
}

bool Namensmuster::passt(QByteArrayView gespeichert) const
{
    if (m_ascii && istAscii(gespeichert)) {
        if (gespeichert.size() != m_roh.size())
            return false;
        for (qsizetype i = 0; i < gespeichert.size(); ++i)
            if (klein(gespeichert[i]) != klein(m_roh[i]))
                return false;
        return true;
    }
    return QFile::decodeName(gespeichert.toByteArray()).compare(m_name, Qt::CaseInsensitive) == 0;
}

} // namespace installer
