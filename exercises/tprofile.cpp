#include "exercises/tprofile.h"

#include "exercises/datenpfad.h"

#include <QDir>
#include <limits>
#include <utility>

namespace uebung {

namespace {
// Every text went through 256-byte buffers: at most 255 characters come back.
constexpr int kPuffer = 256;
} // namespace

TProfile::TProfile(platform::ProfileStore& store, QString basisVerzeichnis)
    : m_store(store), m_basisVerzeichnis(std::move(basisVerzeichnis))
{
}

void TProfile::setDefaultText(const QString& text)
{
    if (text != m_defaultText)
        m_defaultText = text;
}

void TProfile::setEntry(const QString& text)
{
    if (text != m_entry)
        m_entry = text;
}

void TProfile::setFileName(const QString& text)
{
    if (text != m_fileName)
        m_fileName = text;
}

void TProfile::setSection(const QString& text)
{
    if (text != m_section)
        m_section = text;
}

bool TProfile::vollstaendig() const
{
    return !m_section.isEmpty() && !m_entry.isEmpty() && !m_fileName.isEmpty();
}

QString TProfile::aufgeloesterPfad() const
{
    if (!vollstaendig())
        return {};
    if (m_fileName.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(m_fileName);
    return datenpfad::zielDatei(m_basisVerzeichnis, m_fileName);
}

QString TProfile::getText()
{
    const QString pfad = aufgeloesterPfad();
    if (pfad.isEmpty()) {
        // A name reaching outside its folder reads like a missing file.
        return vollstaendig() ? m_defaultText.left(kPuffer - 1) : QString();
    }
    return m_store.getString(pfad, m_section, m_entry, m_defaultText, kPuffer);
}

void TProfile::setText(const QString& text)
{
    const QString pfad = aufgeloesterPfad();
    if (pfad.isEmpty())
        return;
    // Write failures stay silent, as callers never learnt of them.
    (void)m_store.writeString(pfad, m_section, m_entry, text);
}

bool TProfile::textToBool(const QString& text)
{
    if (text == QLatin1String("1"))
        return true;
    // Only a..z are folded; other letters keep their case.
    QString gross = text;
    for (QChar& c : gross) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return gross == QLatin1String("TRUE") || gross == QLatin1String("YES");
}

QString TProfile::boolToText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

bool TProfile::getState()
{
    return textToBool(getText());
}

void TProfile::setState(bool state)
{
    setText(boolToText(state));
}

namespace {
// A whole decimal number with an optional sign that fits 32 bits.
bool alsGanzzahl(const QString& text, qint32& wert)
{
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    if (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-'))
        i = 1;
    if (i == text.size())
        return false;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text.at(j) < QLatin1Char('0') || text.at(j) > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    wert = static_cast<qint32>(v);
    return true;
}
} // namespace

qint32 TProfile::getValue()
{
    qint32 wert = 0;
    const QString text = getText();
    if (alsGanzzahl(text, wert))
        return wert;
    return textToBool(text) ? 1 : 0;
}

void TProfile::setValue(qint32 value)
{
    setText(QString::number(value));
}

} // namespace uebung
