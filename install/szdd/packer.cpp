// LZSS for SZDD files. The window is modelled as one stream: kStart blanks
// (the decoder's initial fill below its start position), then the data, so a
// stream position taken modulo the window size is the decoder's window slot.
// Matches are found through hash chains over three-byte prefixes, with one
// step of lazy evaluation.

#include "install/szdd/format.h"
#include "install/szdd/szdd.h"
#include "install/szdd/zieldatei.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace szdd {
namespace {

using format::kFenster;
using format::kMaxTreffer;
using format::kMinTreffer;
using format::kStart;

using Position = std::int64_t;

// A source no further back than this; the margin keeps clear of the slot
// being written, for decoders that copy a match in one piece.
constexpr Position kMaxAbstand = Position(kFenster - kMaxTreffer);
constexpr std::size_t kHashBits = 15;
constexpr std::size_t kKetteBits = 13; // > window + lookahead, so no live entry is overwritten
// Bounds the candidates tried per position, so input with many equal prefixes does not slow the
// search without limit.
constexpr int kMaxKette = 128;
constexpr std::size_t kPuffer = 1 << 20;
constexpr std::uint64_t kMaxLaenge = std::numeric_limits<std::int32_t>::max();

// Reads up to n bytes into p; 0 at the end, -1 (errno set) on failure.
using Quelle = std::function<ssize_t(std::uint8_t* p, std::size_t n)>;
using Senke = std::function<bool(const std::uint8_t* p, std::size_t n)>;

// pos is a stream position, not a window slot; laenge 0 means no match.
struct Treffer {
    Position pos = 0;
    std::size_t laenge = 0;
};

// Turns the bytes from Quelle into flag groups for Senke. lauf drives it: fuelle keeps the buffer
// supplied, suche and fuegeEin maintain the hash chains, and the schreibe methods collect entries
// that schliesseGruppe passes on. The first error stays in m_fehler and ends the loop.
class Kodierer {
public:
    Kodierer(Quelle quelle, Senke senke) : m_quelle(std::move(quelle)), m_senke(std::move(senke))
    {
        // -1 marks an empty chain; real positions start at 0.
        m_kopf.assign(std::size_t(1) << kHashBits, -1);
        m_kette.assign(std::size_t(1) << kKetteBits, -1);
        m_puffer.resize(kPuffer);
        // Positions 0 to 4079 are blanks that matches may refer to; the first data byte is at
        // 4080.
        std::fill_n(m_puffer.begin(), kStart, format::kFuellung);
        m_ende = Position(kStart);
    }

    // 0, or the errno of the failing read or write.
    int lauf()
    {
        Position cur = Position(kStart);
        // Data is read before the blanks are inserted, because the prefixes at 4078 and 4079 reach
        // into it.
        fuelle(cur);
        for (Position p = 0; p < cur; ++p)
            fuegeEin(p);
        bool offen = false; // a literal or match found at cur - 1 still to be written
        Treffer vorher;
        while (m_fehler == 0) {
            // 19 bytes ahead are needed: after a match of 18 at cur - 1, the last position
            // inserted is cur + 16, and its prefix ends at cur + 18.
            if (m_ende - cur < Position(kMaxTreffer) + 1 && !m_zuEnde)
                fuelle(cur);
            if (m_fehler != 0 || cur >= m_ende)
                break;
            if (offen && vorher.laenge == kMaxTreffer) { // nothing can beat it
                schreibeTreffer(vorher);
                // The match began at cur - 1, so with cur 5000 and length 18 coding goes on at
                // 5017. Insertion starts at cur, since suche has already inserted cur - 1.
                const Position weiter = cur - 1 + Position(vorher.laenge);
                for (Position p = cur; p < weiter; ++p)
                    fuegeEin(p);
                cur = weiter;
                offen = false;
                continue;
            }
            const Treffer t = suche(cur);
            // On a tie the earlier match wins. If the one at cur is longer, say 6 against 4, cur -
            // 1 goes out as a literal and the longer match becomes the pending one.
            if (offen && vorher.laenge >= kMinTreffer && t.laenge <= vorher.laenge) {
                schreibeTreffer(vorher);
                const Position weiter = cur - 1 + Position(vorher.laenge);
                // Starts one later than above, because suche has just inserted cur.
                for (Position p = cur + 1; p < weiter; ++p)
                    fuegeEin(p);
                cur = weiter;
                offen = false;
                continue;
            }
            if (offen)
                schreibeLiteral(cur - 1);
            offen = true;
            vorher = t;
            ++cur;
        }
        // The loop ends with at most one entry pending; without this step the last byte would be
        // lost.
        if (m_fehler == 0 && offen) {
            if (vorher.laenge >= kMinTreffer)
                schreibeTreffer(vorher);
            else
                schreibeLiteral(cur - 1);
        }
        if (m_fehler == 0)
            schliesseGruppe();
        // errno may be 0 after a failing callback; EIO keeps the failure from looking like
        // success.
        if (m_fehler == 0 && !m_aus.empty() && !m_senke(m_aus.data(), m_aus.size()))
            m_fehler = errno != 0 ? errno : EIO;
        return m_fehler;
    }

    // Counts the bytes read so far, so it is the full input length only after lauf returned 0.
    std::uint64_t eingabeLaenge() const { return std::uint64_t(m_ende) - kStart; }

private:
    std::uint8_t byteAn(Position p) const { return m_puffer[std::size_t(p - m_anfang)]; }

    // Needs three buffered bytes at p. Different prefixes can share a value, so suche still
    // compares the bytes.
    std::size_t hash(Position p) const
    {
        const std::size_t i = std::size_t(p - m_anfang);
        const std::uint32_t v =
            std::uint32_t(m_puffer[i]) << 16 | std::uint32_t(m_puffer[i + 1]) << 8 | m_puffer[i + 2];
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    // Keeps the window behind cur and reads on until the buffer is full.
    void fuelle(Position cur)
    {
        // Keeps the window and the byte at cur - 1, which may still be due as a literal. With cur
        // 10000 the buffer then starts at 5903; the maximum stops it from moving backwards near
        // the start.
        const Position behalten = std::max(m_anfang, cur - 1 - Position(kFenster));
        const std::size_t weg = std::size_t(behalten - m_anfang);
        if (weg > 0) {
            std::memmove(m_puffer.data(), m_puffer.data() + weg, std::size_t(m_ende - behalten));
            m_anfang = behalten;
        }
        while (!m_zuEnde) {
            const std::size_t belegt = std::size_t(m_ende - m_anfang);
            if (belegt == m_puffer.size())
                break;
            const ssize_t n = m_quelle(m_puffer.data() + belegt, m_puffer.size() - belegt);
            if (n < 0) {
                m_fehler = errno != 0 ? errno : EIO;
                return;
            }
            if (n == 0)
                m_zuEnde = true;
            m_ende += n;
            if (eingabeLaenge() > kMaxLaenge) {
                m_fehler = EFBIG;
                return;
            }
        }
    }

    // Makes p the newest entry of its chain. Positions with fewer than three bytes left are
    // skipped, as they have no prefix to hash.
    void fuegeEin(Position p)
    {
        if (p + 2 >= m_ende)
            return;
        const std::size_t h = hash(p);
        m_kette[std::size_t(p) & ((1u << kKetteBits) - 1)] = m_kopf[h];
        m_kopf[h] = p;
    }

    // The longest earlier match for the bytes at p; inserts p.
    Treffer suche(Position p)
    {
        Treffer best;
        if (p + Position(kMinTreffer) > m_ende)
            return best;
        const std::size_t h = hash(p);
        // Fetched before p becomes the head, so p cannot be found as its own match.
        Position k = m_kopf[h];
        m_kette[std::size_t(p) & ((1u << kKetteBits) - 1)] = k;
        m_kopf[h] = p;
        const std::size_t grenze = std::min<std::size_t>(kMaxTreffer, std::size_t(m_ende - p));
        const std::uint8_t* hier = m_puffer.data() + (p - m_anfang);
        // Follows the chain from the newest candidate back, at most 4078 positions. fuelle keeps
        // more than that, so dort stays inside the buffer.
        for (int runde = 0; k >= 0 && p - k <= kMaxAbstand && runde < kMaxKette; ++runde) {
            const std::uint8_t* dort = m_puffer.data() + (k - m_anfang);
            // A candidate that differs at index best.laenge cannot be longer than the best one, so
            // it is passed over without a full comparison.
            if (dort[best.laenge] == hier[best.laenge] || best.laenge == 0) {
                std::size_t l = 0;
                while (l < grenze && dort[l] == hier[l])
                    ++l;
                // Strictly longer, so among equal lengths the nearest candidate stays.
                if (l > best.laenge) {
                    best = {k, l};
                    if (l == grenze)
                        break;
                }
            }
            const Position naechste = m_kette[std::size_t(k) & ((1u << kKetteBits) - 1)];
            // Chain slots are reused every 8192 positions, so a link must lead strictly backwards
            // or the walk might not end.
            if (naechste >= k)
                break;
            k = naechste;
        }
        if (best.laenge < kMinTreffer)
            best = {};
        return best;
    }

    void schreibeLiteral(Position p)
    {
        // A set bit marks a literal, lowest bit first: the third entry sets 4. Matches leave their
        // bit at 0.
        m_gruppe[0] = std::uint8_t(m_gruppe[0] | (1u << m_eintraege));
        m_gruppe[m_gruppeLaenge++] = byteAn(p);
        naechsterEintrag();
    }

    void schreibeTreffer(const Treffer& t)
    {
        // The low eight bits of the slot come first, then its high four above the length less 3.
        // Position 5000 is slot 0x388, so with length 7 the bytes are 88 and 34.
        const auto slot = std::uint32_t(t.pos) & (kFenster - 1);
        m_gruppe[m_gruppeLaenge++] = std::uint8_t(slot & 0xFF);
        m_gruppe[m_gruppeLaenge++] = std::uint8_t((slot >> 4 & 0xF0) | (t.laenge - kMinTreffer));
        naechsterEintrag();
    }

    void naechsterEintrag()
    {
        if (++m_eintraege == 8)
            schliesseGruppe();
    }

    void schliesseGruppe()
    {
        // Without this an entry count divisible by 8 would end in a stray flag byte.
        if (m_eintraege == 0)
            return;
        m_aus.insert(m_aus.end(), m_gruppe, m_gruppe + m_gruppeLaenge);
        m_gruppe[0] = 0;
        m_gruppeLaenge = 1;
        m_eintraege = 0;
        if (m_aus.size() >= 64 * 1024) {
            if (!m_senke(m_aus.data(), m_aus.size()))
                m_fehler = errno != 0 ? errno : EIO;
            m_aus.clear();
        }
    }

    Quelle m_quelle;
    Senke m_senke;
    std::vector<std::uint8_t> m_puffer;
    Position m_anfang = 0; // stream position of m_puffer[0]
    Position m_ende = 0;   // stream position just past the buffered bytes
    bool m_zuEnde = false;
    int m_fehler = 0;
    std::vector<Position> m_kopf;
    // The previous position with the same hash, indexed by position modulo 8192.
    std::vector<Position> m_kette;
    // The flag byte and up to eight entries of at most two bytes; index 0 is the flags, so the
    // length starts at 1.
    std::uint8_t m_gruppe[1 + 8 * 2] = {};
    std::size_t m_gruppeLaenge = 1;
    unsigned m_eintraege = 0;
    std::vector<std::uint8_t> m_aus;
};

// ziel must have room for the 14 header bytes; the length goes out lowest byte first.
void kopfNach(std::uint8_t* ziel, unsigned char fehlendesZeichen, std::uint32_t laenge)
{
    std::copy(format::kSignatur.begin(), format::kSignatur.end(), ziel);
    ziel[8] = format::kMethodeA;
    ziel[9] = fehlendesZeichen;
    for (int i = 0; i < 4; ++i)
        ziel[10 + i] = std::uint8_t(laenge >> (8 * i));
}

} // namespace

// Packs in memory. Empty input gives the bare header, input above the limit an empty vector.
std::vector<std::uint8_t> packe(std::span<const std::uint8_t> daten, unsigned char fehlendesZeichen)
{
    std::vector<std::uint8_t> aus(format::kKopfGroesse);
    if (daten.size() > kMaxLaenge)
        return {};
    std::size_t gelesen = 0;
    Kodierer k(
        [&](std::uint8_t* p, std::size_t n) {
            const std::size_t zahl = std::min(n, daten.size() - gelesen);
            std::copy_n(daten.data() + gelesen, zahl, p);
            gelesen += zahl;
            return ssize_t(zahl);
        },
        [&](const std::uint8_t* p, std::size_t n) {
            aus.insert(aus.end(), p, p + n);
            return true;
        });
    // The result needs no check: neither callback can fail, and the length was tested above.
    k.lauf();
    kopfNach(aus.data(), fehlendesZeichen, std::uint32_t(daten.size()));
    return aus;
}

// Packs file to file and returns 0 or an errno value.
int packe(const std::string& quelle, const std::string& ziel, unsigned char fehlendesZeichen)
{
    const int fd = ::open(quelle.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct Schliesser {
        int fd;
        ~Schliesser() { ::close(fd); }
    } schliesser{fd};
    struct stat ein {
    }, aus{};
    if (::fstat(fd, &ein) != 0)
        return errno;
    if (!S_ISREG(ein.st_mode))
        return S_ISDIR(ein.st_mode) ? EISDIR : EINVAL;
    if (::fcntl(fd, F_SETFL, 0) != 0)
        return errno;
    // Compares device and inode, so the source is also recognised through a link or another
    // spelling of its path.
    if (::stat(ziel.c_str(), &aus) == 0 && aus.st_dev == ein.st_dev && aus.st_ino == ein.st_ino)
        return EINVAL;

    detail::Zieldatei z(ziel);
    if (!z.offen())
        return z.fehler();
    // Holds the header's place, since the length is known only once the input has been read.
    std::uint8_t kopf[format::kKopfGroesse] = {};
    if (!z.schreibe(kopf, sizeof kopf))
        return z.fehler();
    Kodierer k(
        [fd](std::uint8_t* p, std::size_t n) {
            for (;;) {
                const ssize_t r = ::read(fd, p, n);
                if (r >= 0 || errno != EINTR)
                    return r;
            }
        },
        [&z](const std::uint8_t* p, std::size_t n) {
            if (z.schreibe(p, n))
                return true;
            // Kodierer takes the cause of a failed write from errno.
            errno = z.fehler();
            return false;
        });
    if (const int fehler = k.lauf(); fehler != 0)
        return fehler;
    // The length comes from the bytes actually packed, not from fstat, so it fits the body even if
    // the source changed size meanwhile.
    kopfNach(kopf, fehlendesZeichen, std::uint32_t(k.eingabeLaenge()));
    if (!z.schreibeAn(0, kopf, sizeof kopf))
        return z.fehler();
    return z.abschliessen();
}

} // namespace szdd
