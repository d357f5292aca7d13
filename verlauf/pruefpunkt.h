#pragma once
// Pruefpunkt: a checkpoint of the history's write-ahead log, run on a
// thread of its own with a connection of its own. Copying the log's pages
// into the file and the syncs around it take milliseconds; run at a commit,
// as SQLite does by itself, they would fall into a minute's write on the
// program's main thread. It is PASSIVE: it never waits for a lock, and one
// that cannot finish (a reader still on an older state, another copy's
// checkpoint, a full disk) leaves the log whole for the next one. The
// thread lives only while its checkpoint runs.

#include <QByteArray>

#include <atomic>
#include <functional>
#include <thread>

namespace verlauf {

class Pruefpunkt {
public:
    Pruefpunkt() = default;
    ~Pruefpunkt() { abwarten(); }
    Pruefpunkt(const Pruefpunkt&) = delete;
    Pruefpunkt& operator=(const Pruefpunkt&) = delete;

    // Begins a checkpoint of the database file datei; false while the last
    // one still runs or when no thread can be had.
    bool beginnen(const QByteArray& datei);
    // Whether one runs; one that has ended is joined here.
    bool laeuft();
    // Waits for the one running to end.
    void abwarten();

    // Run on the checkpoint's thread once its connection is open, before it
    // copies anything (tests hold it there).
    void setVorher(std::function<void()> vorher) { m_vorher = std::move(vorher); }

    // Of those ended: how many put the whole log into the file, and how
    // many ended short of it (busy, a reader behind, an error).
    int ganze() const { return m_ganze; }
    int unfertige() const { return m_unfertige; }

private:
    struct Ergebnis {
        bool ganz = false;
    };
    void einsammeln();

    std::thread m_faden;
    std::atomic<bool> m_fertig{false};
    Ergebnis m_ergebnis; // the thread's, read once it is joined
    std::function<void()> m_vorher;
    int m_ganze = 0;
    int m_unfertige = 0;
};

} // namespace verlauf
