#include "install/batch/transkript.h"

#include <chrono>

namespace installer::batch {

namespace {

// How long a line may wait to be written, and how much may gather before it
// is written anyway.
constexpr auto kHoechstensWartend = std::chrono::milliseconds(100);
constexpr qsizetype kHoechstensGesammelt = 64 * 1024;

// A text as a JSON string, escaped here: through the JSON library (and
// its values) it cost more than the copy of a small file, and every COPY
// writes a line.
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

void haengeAn(QByteArray& z, const Wert& wert)
{
    if (const QString* text = std::get_if<QString>(&wert))
        haengeTextAn(z, *text);
    else
        z += QByteArray::number(std::get<qint64>(wert));
}

} // namespace

Transkript::~Transkript()
{
    if (m_faden.joinable()) {
        m_faden.request_stop();
        m_faden.join();
    }
    leere();
}

bool Transkript::oeffne(const QString& dateiname)
{
    if (dateiname.isEmpty())
        return true;
    m_datei.setFileName(dateiname);
    if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    m_faden = std::jthread([this](std::stop_token halt) { arbeite(halt); });
    return true;
}

QByteArray Transkript::zeile(const Ereignis& ereignis)
{
    QByteArray z;
    haengeZeileAn(z, ereignis);
    return z;
}

void Transkript::haengeZeileAn(QByteArray& z, const Ereignis& ereignis)
{
    z += '{';
    bool erstes = true;
    for (const auto& [schluessel, wert] : ereignis) {
        if (!erstes)
            z += ',';
        erstes = false;
        haengeTextAn(z, schluessel);
        z += ':';
        haengeAn(z, wert);
    }
    z += '}';
}

void Transkript::schreibe(const Ereignis& ereignis)
{
    if (!m_datei.isOpen())
        return;
    // Put together in place: the lines of a run gather in one buffer that
    // keeps its room from one write to the next.
    std::unique_lock sperre(m_mutex);
    const bool warLeer = m_puffer.isEmpty();
    haengeZeileAn(m_puffer, ereignis);
    m_puffer += '\n';
    if (m_puffer.size() >= kHoechstensGesammelt) {
        schreibeAus();
        return;
    }
    sperre.unlock();
    if (warLeer)
        m_wecker.notify_one();
}

void Transkript::leere()
{
    std::lock_guard sperre(m_mutex);
    schreibeAus();
}

void Transkript::schreibeAus()
{
    if (m_puffer.isEmpty() || !m_datei.isOpen())
        return;
    m_datei.write(m_puffer);
    m_puffer.resize(0);
}

void Transkript::arbeite(std::stop_token halt)
{
    std::unique_lock sperre(m_mutex);
    while (!halt.stop_requested()) {
        m_wecker.wait(sperre, halt, [this] { return !m_puffer.isEmpty(); });
        // The first line waiting is held a while for those that follow it,
        // unless they are written meanwhile.
        m_wecker.wait_for(sperre, halt, kHoechstensWartend, [this] { return m_puffer.isEmpty(); });
        schreibeAus();
    }
}

} // namespace installer::batch
