#include "verlauf/pruefpunkt.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace verlauf {

namespace {

// The thread's nice value, on Linux its own.
constexpr int kNett = 10;

// A connection that recovers the log after a crash holds it for a moment.
constexpr int kWarteMs = 250;

// The next commit after a checkpoint that emptied the log begins it anew
// from its start, and writes and syncs the log's new header first: the
// sync would fall into the next minute's write on the main thread. A
// transaction here that leaves the file as it was (the version it has)
// takes it over; one that finds the lock taken leaves it to the writer.
void neuBeginnen(sqlite3* db)
{
    sqlite3_busy_timeout(db, 0);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    sqlite3_stmt* frage = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &frage, nullptr) == SQLITE_OK &&
              sqlite3_step(frage) == SQLITE_ROW;
    const QByteArray setzen = "PRAGMA user_version=" + QByteArray::number(ok ? sqlite3_column_int(frage, 0) : 0);
    sqlite3_finalize(frage);
    ok = ok && sqlite3_exec(db, setzen.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
}

bool pruefen(const QByteArray& datei, const std::function<void()>& vorher)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE: a file moved away meanwhile is not begun anew here.
    if (sqlite3_open_v2(datei.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, kWarteMs);
    // The syncs of the writer's own checkpoint: the log before its pages are
    // copied, the file after. The first read opens the log.
    bool ganz =
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA user_version", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ganz) {
        if (vorher)
            vorher();
        int seiten = -1;
        int kopiert = -1;
        ganz = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &seiten, &kopiert) == SQLITE_OK &&
               seiten >= 0 && kopiert == seiten;
    }
    if (ganz)
        neuBeginnen(db);
    sqlite3_close_v2(db);
    return ganz;
}

} // namespace

bool Pruefpunkt::beginnen(const QByteArray& datei)
{
    if (laeuft())
        return false;
    m_fertig.store(false);
    try {
        m_faden = std::thread([this, datei, vorher = m_vorher] {
            // Background work: it must not take the processor from the main
            // thread it was begun by, nor from anything else the user runs.
            ::setpriority(PRIO_PROCESS, ::gettid(), kNett);
            m_ergebnis.ganz = pruefen(datei, vorher);
            m_fertig.store(true);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the log waits for the next turn.
        m_fertig.store(true);
        return false;
    }
    return true;
}

bool Pruefpunkt::laeuft()
{
    if (!m_faden.joinable())
        return false;
    if (!m_fertig.load())
        return true;
    einsammeln();
    return false;
}

void Pruefpunkt::abwarten()
{
    if (m_faden.joinable())
        einsammeln();
}

void Pruefpunkt::einsammeln()
{
    m_faden.join();
    ++(m_ergebnis.ganz ? m_ganze : m_unfertige);
    m_ergebnis = {};
}

} // namespace verlauf
