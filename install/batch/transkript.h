#pragma once
// The batch transcript: one JSON object per LF-ended line, UTF-8 without a
// byte order mark, flushed line by line so that it is complete up to the
// moment the installer ends, whatever ends it. Writes nothing without a file.

#include <QFile>
#include <QJsonObject>
#include <QString>

namespace installer::batch {

class Transkript {
public:
    // An empty name writes nothing. false where the file cannot be created.
    bool oeffne(const QString& dateiname);
    void schreibe(const QJsonObject& ereignis);
    bool offen() const { return m_datei.isOpen(); }

private:
    QFile m_datei;
};

} // namespace installer::batch
