#pragma once
// The batch transcript: one JSON object per LF-ended line, UTF-8 without a
// byte order mark, its keys in the order given ("event" first). Writes
// nothing without a file.
//
// Lines are gathered and written at most 100 ms after they came, by a
// thread of the transcript's own; a box, the end and whatever ends the run
// are written at once (leere()). A write per line cost more than the copy
// of a small file, and every COPY writes a status line. A run that is killed
// so loses at most its last tenth of a second of lines; one that ends in
// any other way loses none.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace installer::batch {

// One event's fields, in the order they are written: texts and whole numbers.
using Wert = std::variant<QString, qint64>;
using Ereignis = std::vector<std::pair<QString, Wert>>;

class Transkript {
public:
    Transkript() = default;
    ~Transkript(); // writes what is left
    Transkript(const Transkript&) = delete;
    Transkript& operator=(const Transkript&) = delete;

    // An empty name writes nothing. false where the file cannot be created.
    bool oeffne(const QString& dateiname);
    void schreibe(const Ereignis& ereignis);
    // Writes every line so far now.
    void leere();
    bool offen() const { return m_datei.isOpen(); }

    // The line written for an event, without its LF.
    static QByteArray zeile(const Ereignis& ereignis);

private:
    static void haengeZeileAn(QByteArray& z, const Ereignis& ereignis);
    void schreibeAus(); // under m_mutex
    void arbeite(std::stop_token halt);

    QFile m_datei;
    std::mutex m_mutex;
    std::condition_variable_any m_wecker;
    QByteArray m_puffer;  // lines not yet written
    std::jthread m_faden; // started by oeffne(), last so that it ends first
};

} // namespace installer::batch
