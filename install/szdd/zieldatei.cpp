#include "install/szdd/zieldatei.h"

#include <algorithm>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace szdd::detail {
namespace {

constexpr std::size_t kPuffer = 64 * 1024;
// From this size on a file's write-back is started as soon as it is
// complete; a smaller one goes with the writer's next sync of its file
// system, together with the others.
constexpr std::uint64_t kSofortZurPlatte = 256 * 1024;
std::atomic<unsigned> g_zaehler{0};

std::string ordnerVon(const std::string& pfad)
{
    const auto schnitt = pfad.rfind('/');
    if (schnitt == std::string::npos)
        return ".";
    return schnitt == 0 ? "/" : pfad.substr(0, schnitt);
}

// A file opened without a name can be given one through /proc.
bool namenlosMoeglich()
{
    static const bool moeglich = ::access("/proc/self/fd", X_OK) == 0;
    return moeglich;
}

// A name for a temporary file in ordner that tells a later run whether its
// writer still lives.
std::string tempName(const std::string& ordner)
{
    return ordner + '/' + kTempVorsilbe + std::to_string(::getpid()) + '-' +
           std::to_string(g_zaehler.fetch_add(1, std::memory_order_relaxed)) + kTempEndung;
}

bool schreibeAlles(int fd, const unsigned char* p, std::size_t laenge)
{
    while (laenge > 0) {
        const ssize_t n = ::write(fd, p, laenge);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        laenge -= std::size_t(n);
    }
    return true;
}

} // namespace

Zieldatei::Zieldatei(std::string ziel, Vorwissen vorwissen) : m_ziel(std::move(ziel))
{
    struct stat st {};
    if (vorwissen != Vorwissen::ZielFehlt && ::stat(m_ziel.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            m_fehler = EISDIR;
            return;
        }
        if (::faccessat(AT_FDCWD, m_ziel.c_str(), W_OK, AT_EACCESS) != 0) {
            m_fehler = errno;
            return;
        }
    }
    // A file without a name until it is complete: it costs the folder one
    // entry instead of a temporary one renamed, and a writer killed midway
    // leaves nothing. Where the file system cannot, a named temporary file.
    if (namenlosMoeglich()) {
        m_fd = ::open(ordnerVon(m_ziel).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            return;
    }
    for (int versuch = 0; versuch < 100; ++versuch) {
        m_temp = tempName(ordnerVon(m_ziel));
        // The kernel narrows 0666 by the umask; no need to read it.
        m_fd = ::open(m_temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0 || errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_fehler = errno;
        m_temp.clear();
    }
}

Zieldatei::~Zieldatei()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
}

bool Zieldatei::schreibe(const void* daten, std::size_t laenge)
{
    if (m_fd < 0 || m_fehler != 0)
        return false;
    const auto* p = static_cast<const unsigned char*>(daten);
    for (std::size_t i = 0; i < laenge && m_geschrieben + i < sizeof m_anfang; ++i)
        m_anfang[m_geschrieben + i] = p[i];
    // Counted once they are in the file or the buffer, so that leere() knows
    // how far the file reaches.
    if (m_puffer.size() + laenge > kPuffer) {
        if (!leere())
            return false;
        if (laenge >= kPuffer) {
            if (!schreibeAlles(m_fd, p, laenge)) {
                m_fehler = errno;
                return false;
            }
            m_geschrieben += laenge;
            rueckschreibenFaellig();
            return true;
        }
    }
    m_puffer.insert(m_puffer.end(), p, p + laenge);
    m_geschrieben += laenge;
    return true;
}

void Zieldatei::rueckschreibenFaellig()
{
    const std::uint64_t inDerDatei = m_geschrieben - m_puffer.size();
    if (inDerDatei >= m_angestossen.load(std::memory_order_relaxed) + kRueckschreibSchritt)
        starteRueckschreiben(inDerDatei);
}

bool Zieldatei::schreibeAn(std::uint64_t position, const void* daten, std::size_t laenge)
{
    if (m_fd < 0 || m_fehler != 0 || !leere())
        return false;
    const auto* p = static_cast<const unsigned char*>(daten);
    if (position < sizeof m_anfang)
        for (std::size_t i = 0; i < laenge && position + i < sizeof m_anfang; ++i)
            m_anfang[position + i] = p[i];
    while (laenge > 0) {
        const ssize_t n = ::pwrite(m_fd, p, laenge, off_t(position));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_fehler = errno;
            return false;
        }
        p += n;
        position += std::uint64_t(n);
        laenge -= std::size_t(n);
    }
    return true;
}

bool Zieldatei::leere()
{
    if (m_fd < 0 || m_fehler != 0)
        return false;
    if (!schreibeAlles(m_fd, m_puffer.data(), m_puffer.size())) {
        m_fehler = errno;
        return false;
    }
    m_puffer.clear();
    rueckschreibenFaellig();
    return true;
}

long long Zieldatei::uebernimm(int quelle, std::size_t hoechstens)
{
    if (m_fd < 0 || m_fehler != 0 || !m_puffer.empty()) {
        errno = EBADF;
        return -1;
    }
    ssize_t n;
    do
        n = ::copy_file_range(quelle, nullptr, m_fd, nullptr, hoechstens, 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return n;
    const std::uint64_t vorher = m_geschrieben;
    m_geschrieben += std::uint64_t(n);
    if (vorher < sizeof m_anfang) {
        const std::size_t fehlt = std::min<std::size_t>(sizeof m_anfang - vorher, std::size_t(n));
        if (liesZurueck(vorher, m_anfang + vorher, fehlt) != static_cast<long long>(fehlt)) {
            m_fehler = errno != 0 ? errno : EIO;
            return -1;
        }
    }
    return n;
}

long long Zieldatei::liesZurueck(std::uint64_t position, void* puffer, std::size_t laenge) const
{
    auto* p = static_cast<unsigned char*>(puffer);
    std::size_t gelesen = 0;
    while (gelesen < laenge) {
        const ssize_t n = ::pread(m_fd, p + gelesen, laenge - gelesen, off_t(position + gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        gelesen += std::size_t(n);
    }
    return static_cast<long long>(gelesen);
}

void Zieldatei::starteRueckschreiben(std::uint64_t bis) const
{
    std::uint64_t von = m_angestossen.load(std::memory_order_relaxed);
    do {
        if (bis <= von || m_fd < 0)
            return;
    } while (!m_angestossen.compare_exchange_weak(von, bis, std::memory_order_relaxed));
    ::sync_file_range(m_fd, off_t(von), off_t(bis - von), SYNC_FILE_RANGE_WRITE);
}

void Zieldatei::reserviere(std::uint64_t groesse)
{
    if (m_fd < 0 || m_fehler != 0 || groesse == 0)
        return;
    // Even a failed attempt may have grown the file; abschliessen() trims.
    m_reserviert = groesse;
    ::fallocate(m_fd, 0, 0, off_t(groesse));
}

int Zieldatei::abschliessen()
{
    if (!leere())
        return m_fehler != 0 ? m_fehler : EBADF;
    if (m_geschrieben < m_reserviert && ::ftruncate(m_fd, off_t(m_geschrieben)) != 0)
        return m_fehler = errno;
    // A large file's rest starts on its way to the disk now, while the next
    // one is copied, so that the writer's final sync has little left to wait
    // for.
    if (m_geschrieben >= kSofortZurPlatte)
        starteRueckschreiben(m_geschrieben);
    const bool ausfuehrbar = (m_geschrieben >= 4 && std::memcmp(m_anfang,
                                                                "\x7F"
                                                                "ELF",
                                                                4) == 0) ||
                             (m_geschrieben >= 2 && m_anfang[0] == '#' && m_anfang[1] == '!');
    if (ausfuehrbar) {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || ::fchmod(m_fd, (st.st_mode & 07777) | ((st.st_mode & 0444) >> 2)) != 0)
            return m_fehler = errno;
    }
    bool benannt = false; // the nameless file took the target's name
    if (m_temp.empty()) {
        // The nameless file takes the target's name where there is none yet;
        // an existing target is replaced through a temporary name, so that
        // the folder never lacks it.
        const std::string selbst = "/proc/self/fd/" + std::to_string(m_fd);
        benannt = ::linkat(AT_FDCWD, selbst.c_str(), AT_FDCWD, m_ziel.c_str(), AT_SYMLINK_FOLLOW) == 0;
        if (!benannt && errno != EEXIST)
            return m_fehler = errno;
        for (int versuch = 0; !benannt && versuch < 100; ++versuch) {
            m_temp = tempName(ordnerVon(m_ziel));
            if (::linkat(AT_FDCWD, selbst.c_str(), AT_FDCWD, m_temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
                break;
            const int fehler = errno;
            m_temp.clear();
            if (fehler != EEXIST || versuch == 99)
                return m_fehler = fehler;
        }
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        m_fehler = errno;
        // There was no target before: none stays.
        if (benannt)
            ::unlink(m_ziel.c_str());
        return m_fehler;
    }
    if (!m_temp.empty()) {
        if (::rename(m_temp.c_str(), m_ziel.c_str()) != 0)
            return m_fehler = errno;
        m_temp.clear();
    }
    return 0;
}

} // namespace szdd::detail
