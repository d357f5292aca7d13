#pragma once
// The batch transcript: one JSON object per LF-ended line, UTF-8 without a
// byte order mark, its keys in the order given ("event" first), flushed line
// by line so that it is complete up to the moment the installer ends,
// whatever ends it. Writes nothing without a file.

#include <QFile>
#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

namespace installer::batch {

// One event's fields, in the order they are written.
using Ereignis = std::vector<std::pair<QString, QJsonValue>>;

class Transkript {
public:
    // An empty name writes nothing. false where the file cannot be created.
    bool oeffne(const QString& dateiname);
    void schreibe(const Ereignis& ereignis);
    bool offen() const { return m_datei.isOpen(); }

    // The line written for an event, without its LF.
    static QByteArray zeile(const Ereignis& ereignis);

private:
    QFile m_datei;
};

} // namespace installer::batch
