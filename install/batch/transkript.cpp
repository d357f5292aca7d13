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

// A text as a JSON string, escaped here: through the JSON library it cost
// more than the copy of a small file, and every COPY writes a line.
void haengeTextAn(QByteArray& z, const QString& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    z += '"';
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            z += "\\\"";
            break;
        case '\\':
            z += "\\\\";
            break;
        case '\n':
            z += "\\n";
            break;
        case '\r':
            z += "\\r";
            break;
        case '\t':
            z += "\\t";
            break;
        case '\b':
            z += "\\b";
            break;
        case '\f':
            z += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                z += "\\u00";
                z += kHex[(c >> 4) & 0xF];
                z += kHex[c & 0xF];
            } else {
                z += c;
            }
        }
    }
    z += '"';
}

void haengeAn(QByteArray& z, const QJsonValue& wert)
{
    if (wert.isString())
        haengeTextAn(z, wert.toString());
    else
        z += alsJson(wert);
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
        haengeTextAn(z, schluessel);
        z += ':';
        haengeAn(z, wert);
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
