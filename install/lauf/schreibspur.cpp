#include "install/lauf/schreibspur.h"

#include "install/szdd/zieldatei.h"
#include "platform/atomicfile.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer {

// Holds a folder of each file system written to, open, and syncs them in the
// background while files are written.
class Schreibspur::Vorausschreiber {
public:
    Vorausschreiber() : m_faden([this](std::stop_token halt) { arbeite(halt); }) {}
    ~Vorausschreiber()
    {
        halte();
        for (const auto& [geraet, fd] : m_ordner)
            ::close(fd);
    }

    // One folder per file system; a folder that cannot be opened is the
    // final sync's failure.
    void nimmAuf(const QString& ordner, dev_t geraet)
    {
        std::lock_guard sperre(m_mutex);
        if (m_ordner.count(geraet))
            return;
        const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            m_ordner.emplace(geraet, fd);
        else if (m_fehler == 0)
            m_fehler = errno;
    }

    // A file is about to be written: wakes the thread where it sleeps.
    void geschrieben()
    {
        m_zaehler.fetch_add(1, std::memory_order_relaxed);
        if (m_ruht.load(std::memory_order_acquire)) {
            std::lock_guard sperre(m_mutex);
            m_wecker.notify_one();
        }
    }

    void halte()
    {
        m_faden.request_stop();
        if (m_faden.joinable())
            m_faden.join();
    }

    // The last sync of each, 0 or the first errno; the thread ends. It is
    // told to stop first but not waited for: a sync of its own still going
    // on runs beside this one instead of before it.
    int sichere()
    {
        m_faden.request_stop();
        std::vector<int> fds;
        int erster = 0;
        {
            std::lock_guard sperre(m_mutex);
            erster = m_fehler;
            for (const auto& [geraet, fd] : m_ordner)
                fds.push_back(fd);
        }
        for (const int fd : fds) {
            if (::syncfs(fd) != 0 && erster == 0)
                erster = errno;
        }
        halte();
        return erster;
    }

private:
    void arbeite(std::stop_token halt)
    {
        std::unique_lock sperre(m_mutex);
        unsigned gesehen = 0;
        while (!halt.stop_requested()) {
            m_ruht.store(true, std::memory_order_release);
            m_wecker.wait(sperre, halt, [&] { return m_zaehler.load(std::memory_order_relaxed) != gesehen; });
            m_ruht.store(false, std::memory_order_release);
            if (halt.stop_requested())
                return;
            m_wecker.wait_for(sperre, halt, kAbstand, [] { return false; });
            if (halt.stop_requested())
                return;
            gesehen = m_zaehler.load(std::memory_order_relaxed);
            std::vector<int> fds;
            for (const auto& [geraet, fd] : m_ordner)
                fds.push_back(fd);
            sperre.unlock();
            // Failures are the final sync's to report.
            for (const int fd : fds)
                ::syncfs(fd);
            sperre.lock();
        }
    }

    static constexpr auto kAbstand = std::chrono::milliseconds(50);

    std::mutex m_mutex;
    std::condition_variable_any m_wecker;
    std::map<dev_t, int> m_ordner; // file system -> an open folder on it
    int m_fehler = 0;
    std::atomic<unsigned> m_zaehler{0};
    std::atomic<bool> m_ruht{false};
    std::jthread m_faden; // last, so that it starts with everything above in place
};

void Schreibspur::vorDemSchreiben(const QString& linuxOrdner)
{
    if (m_ordner.contains(linuxOrdner)) {
        m_voraus->geschrieben();
        return;
    }
    // Where the folder is missing (or a file), nothing can be written into
    // it; it may be made later in the pass.
    struct stat st {};
    if (::stat(QFile::encodeName(linuxOrdner).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    m_ordner.insert(linuxOrdner);
    platform::removeStaleTemporaryFiles(linuxOrdner, szdd::detail::kTempVorsilbe, szdd::detail::kTempEndung);
    if (!m_voraus)
        m_voraus = std::make_shared<Vorausschreiber>();
    m_voraus->nimmAuf(linuxOrdner, st.st_dev);
    m_voraus->geschrieben();
}

void Schreibspur::vorDemSchreibenVon(const QString& linuxPfad)
{
    const qsizetype schnitt = linuxPfad.lastIndexOf(u'/');
    vorDemSchreiben(schnitt <= 0 ? QStringLiteral("/") : linuxPfad.left(schnitt));
}

int Schreibspur::sichere()
{
    m_ordner.clear();
    if (!m_voraus)
        return 0;
    const int fehler = m_voraus->sichere();
    m_voraus.reset();
    return fehler;
}

} // namespace installer
