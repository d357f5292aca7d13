#pragma once
// A file being written beside its target: created new in the target's folder,
// renamed onto the target once complete, removed if it never completes. Keeps
// a half-written target from ever existing; knows nothing of SZDD.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace szdd::detail {

// A file being written is named kTempVorsilbe, the writer's process number,
// '-', a counter and kTempEndung, so that one left by a writer that was
// killed can be told from a live writer's and removed.
inline constexpr const char* kTempVorsilbe = ".szdd-";
inline constexpr const char* kTempEndung = ".tmp";

// A large file's write-back is started piece by piece while it is written,
// a piece of this size at a time.
inline constexpr std::uint64_t kRueckschreibSchritt = 1024 * 1024;

class Zieldatei {
public:
    enum class Vorwissen { Keines, ZielFehlt };

    // An existing target that is a folder or that the caller may not write
    // is refused (fehler() is then EISDIR or EACCES) before anything is made.
    // With ZielFehlt the caller has just found no target, and it is not
    // looked for again; one that appears meanwhile is replaced on completion,
    // or the completion fails where it is a folder.
    explicit Zieldatei(std::string ziel, Vorwissen vorwissen = Vorwissen::Keines);
    ~Zieldatei();
    Zieldatei(const Zieldatei&) = delete;
    Zieldatei& operator=(const Zieldatei&) = delete;

    bool offen() const { return m_fd >= 0; }
    int fehler() const { return m_fehler; } // errno of the first failing step
    std::uint64_t geschrieben() const { return m_geschrieben; }

    bool schreibe(const void* daten, std::size_t laenge);
    bool schreibeAn(std::uint64_t position, const void* daten, std::size_t laenge); // after leere()
    bool leere();
    // Moves up to `hoechstens` bytes from the source's current position to
    // the end of this file inside the kernel, without passing through this
    // process. The bytes moved; 0 at the source's end; -1 with errno where
    // the system cannot copy so, after which the caller goes on through
    // schreibe() from where this stopped (and schreibe() reports a failure
    // this left in fehler()).
    long long uebernimm(int quelle, std::size_t hoechstens);
    // Reads back bytes already in the file (written, not buffered), as
    // pread does; safe beside the writing thread.
    long long liesZurueck(std::uint64_t position, void* puffer, std::size_t laenge) const;
    // Starts the write-back of what lies in the file before `bis` and has
    // not been started yet, without waiting for it; safe beside the writing
    // thread. A large file so goes to the disk while it is still being
    // written, and the final sync finds little left. schreibe() does so by
    // itself every kRueckschreibSchritt bytes; after uebernimm() it is the
    // caller's to do, so that another thread may.
    void starteRueckschreiben(std::uint64_t bis) const;
    // Sets aside room for `groesse` bytes about to come through schreibe()
    // or uebernimm(),
    // so that the file system allocates once instead of with every write.
    // Best effort: where it cannot, the writes report what fails. Fewer
    // bytes than announced leave no room behind in the finished file.
    void reserviere(std::uint64_t groesse);
    // Mode 0666 less the umask, plus the execute bits where the data start
    // with an ELF header or "#!"; then the rename. 0 or the errno.
    int abschliessen();

private:
    // Starts the write-back of the last kRueckschreibSchritt bytes or more
    // written to the file where they are not yet on their way.
    void rueckschreibenFaellig();

    std::string m_ziel;
    std::string m_temp;
    int m_fd = -1;
    int m_fehler = 0;
    std::uint64_t m_geschrieben = 0;
    std::uint64_t m_reserviert = 0;
    mutable std::atomic<std::uint64_t> m_angestossen{0}; // write-back started up to here
    std::vector<unsigned char> m_puffer;
    unsigned char m_anfang[4] = {};
};

} // namespace szdd::detail
