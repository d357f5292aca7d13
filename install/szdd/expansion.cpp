// Expansion through libmspack with a file layer of our own: it tells which
// file failed to open, buffers reads, counts what was written, and writes the
// expanded file beside its target so that a failure leaves nothing behind.

#include "install/szdd/format.h"
#include "install/szdd/szdd.h"
#include "install/szdd/zieldatei.h"

#include <mspack.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace szdd {
namespace {

using detail::Zieldatei;

// The header of the QBasic variant: signature and length, no stored character.
constexpr std::array<std::uint8_t, 8> kSignaturQBasic{'S', 'Z', ' ', 0x88, 0xF0, 0x27, 0x33, 0xD1};

// Opens a regular file for reading without ever blocking on a pipe.
int oeffneZumLesen(const std::string& pfad)
{
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    // Checks the open descriptor, not the path, so the file examined is the one that will be read.
    // F_SETFL with 0 then takes O_NONBLOCK off again for the reads.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        // Set after close, which may itself change errno.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Reads until laenge bytes are there or the file ends, so a short count means end of file and
// nothing else. An error gives -1 even when some bytes had already arrived.
ssize_t liesVoll(int fd, unsigned char* puffer, std::size_t laenge)
{
    std::size_t gelesen = 0;
    while (gelesen < laenge) {
        const ssize_t n = ::read(fd, puffer + gelesen, laenge - gelesen);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        gelesen += std::size_t(n);
    }
    return ssize_t(gelesen);
}

struct Lauf;

// What libmspack holds as a file: the compressed source, or the target.
struct Datei {
    Lauf* lauf = nullptr;
    bool ziel = false;
    // Stays -1 for the target, whose writes go through Lauf::zieldatei.
    int fd = -1;
    std::vector<unsigned char> puffer;
    std::size_t anfang = 0, ende = 0; // unread part of puffer
};

// State of one expandiere call. The two names are what sysOeffne compares requests with; zieldatei
// stays null until libmspack opens the target.
struct Lauf {
    std::string quelle;
    std::string ziel;
    std::unique_ptr<Zieldatei> zieldatei;
};

// libmspack hands our system back to every call; the run rides behind it.
struct System {
    // Must stay the first member: laufVon casts the address of basis back to the whole System.
    mspack_system basis;
    Lauf* lauf;
};

Lauf* laufVon(mspack_system* s)
{
    return reinterpret_cast<System*>(s)->lauf;
}
Datei* dateiVon(mspack_file* f)
{
    return reinterpret_cast<Datei*>(f);
}

// Grants just two requests: reading the source, and writing the target once. On success libmspack
// holds the Datei until sysSchliesse takes it back; on the failing paths the unique_ptr frees it.
mspack_file* sysOeffne(mspack_system* self, const char* name, int modus)
{
    Lauf* lauf = laufVon(self);
    auto datei = std::make_unique<Datei>();
    datei->lauf = lauf;
    if (modus == MSPACK_SYS_OPEN_READ && lauf->quelle == name) {
        datei->fd = oeffneZumLesen(lauf->quelle);
        if (datei->fd < 0)
            return nullptr;
        datei->puffer.resize(64 * 1024);
    } else if (modus == MSPACK_SYS_OPEN_WRITE && lauf->ziel == name && !lauf->zieldatei) {
        lauf->zieldatei = std::make_unique<Zieldatei>(lauf->ziel);
        if (!lauf->zieldatei->offen())
            return nullptr;
        datei->ziel = true;
    } else {
        return nullptr;
    }
    return reinterpret_cast<mspack_file*>(datei.release());
}

void sysSchliesse(mspack_file* f)
{
    std::unique_ptr<Datei> datei(dateiVon(f));
    if (datei->ziel) {
        // A failing last write must not pass as success: the run checks it.
        datei->lauf->zieldatei->leere();
    } else if (datei->fd >= 0) {
        ::close(datei->fd);
    }
}

// Hands out what is buffered and refills only when nothing is left, so a request across the
// buffer's end comes back short: with 100 bytes left, a request for 2048 returns 100 and the next
// call reads on. For a request above zero, 0 means end of file.
int sysLies(mspack_file* f, void* puffer, int laenge)
{
    Datei* d = dateiVon(f);
    if (d->ziel || laenge < 0)
        return -1;
    if (d->anfang == d->ende) {
        const ssize_t n = liesVoll(d->fd, d->puffer.data(), d->puffer.size());
        if (n < 0)
            return -1;
        d->anfang = 0;
        d->ende = std::size_t(n);
    }
    const std::size_t zahl = std::min(std::size_t(laenge), d->ende - d->anfang);
    std::memcpy(puffer, d->puffer.data() + d->anfang, zahl);
    d->anfang += zahl;
    return int(zahl);
}

// All or nothing: either the full length or -1, never a partial count.
int sysSchreibe(mspack_file* f, void* puffer, int laenge)
{
    Datei* d = dateiVon(f);
    if (!d->ziel || laenge < 0 || !d->lauf->zieldatei->schreibe(puffer, std::size_t(laenge)))
        return -1;
    return laenge;
}

// Only the source can seek. For SEEK_CUR the unread bytes are taken off first: with the kernel at
// 65536, 65436 bytes unread and a step of 10, lseek moves by -65426 to 110, ten past the caller's
// position of 100.
int sysSuche(mspack_file* f, off_t versatz, int modus)
{
    Datei* d = dateiVon(f);
    if (d->ziel)
        return -1;
    int woher = SEEK_SET;
    if (modus == MSPACK_SYS_SEEK_CUR) {
        woher = SEEK_CUR;
        versatz -= off_t(d->ende - d->anfang); // the kernel's position is ahead by what is buffered
    } else if (modus == MSPACK_SYS_SEEK_END) {
        woher = SEEK_END;
    }
    if (::lseek(d->fd, versatz, woher) < 0)
        return -1;
    // Dropped only after lseek succeeded, so a failed seek leaves buffer and file position in
    // step.
    d->anfang = d->ende = 0;
    return 0;
}

// The position as libmspack sees it: bytes written for the target, the kernel's position less the
// unread bytes for the source.
off_t sysPosition(mspack_file* f)
{
    Datei* d = dateiVon(f);
    if (d->ziel)
        return off_t(d->lauf->zieldatei->geschrieben());
    const off_t pos = ::lseek(d->fd, 0, SEEK_CUR);
    return pos < 0 ? pos : pos - off_t(d->ende - d->anfang);
}

// Messages are dropped; failures reach the caller through libmspack's error codes.
void sysMeldung(mspack_file*, const char*, ...) {}
void* sysHole(mspack_system*, std::size_t laenge)
{
    return std::malloc(laenge);
}
void sysGib(void* p)
{
    std::free(p);
}
// libmspack passes the source first, the reverse of memcpy.
void sysKopiere(void* von, void* nach, std::size_t laenge)
{
    std::memcpy(nach, von, laenge);
}

// The self-test compares the library's off_t size with ours. A mismatch would garble the seek and
// tell callbacks and the header's length. The static runs it once per process.
bool bibliothekPasst()
{
    static const bool passt = [] {
        int ergebnis = MSPACK_ERR_OK;
        MSPACK_SYS_SELFTEST(ergebnis);
        return ergebnis == MSPACK_ERR_OK;
    }();
    return passt;
}

// Owns the decompressor; d is null when libmspack could not create it.
struct Entpacker {
    explicit Entpacker(mspack_system* s) : d(mspack_create_szdd_decompressor(s)) {}
    ~Entpacker()
    {
        if (d)
            mspack_destroy_szdd_decompressor(d);
    }
    msszdd_decompressor* d;
};

Expansion fehlschlag(Fehlernummer f)
{
    return {Ausgang::Fehlgeschlagen, f};
}

} // namespace

// Reads at most the 14 header bytes and tells packed, not packed and unreadable apart. The error
// paths set fehler and leave art at its default.
Pruefung pruefe(const std::string& pfad)
{
    Pruefung p;
    const int fd = oeffneZumLesen(pfad);
    if (fd < 0) {
        p.fehler = Fehlernummer::QuelleOeffnen;
        return p;
    }
    unsigned char kopf[format::kKopfGroesse] = {};
    const ssize_t n = liesVoll(fd, kopf, sizeof kopf);
    ::close(fd);
    if (n < 0) {
        p.fehler = Fehlernummer::Lesefehler;
        return p;
    }
    // Compares only when enough bytes were read, so a shorter file counts as not packed.
    const auto beginntMit = [&](const auto& signatur) {
        return std::size_t(n) >= signatur.size() && std::equal(signatur.begin(), signatur.end(), kopf);
    };
    // Little endian: 00 10 00 00 gives 4096. The casts come before the shifts so that a top byte
    // of 0x80 or more does not overflow int.
    const auto laengeAb = [&](std::size_t i) {
        return std::uint32_t(kopf[i]) | std::uint32_t(kopf[i + 1]) << 8 | std::uint32_t(kopf[i + 2]) << 16 |
               std::uint32_t(kopf[i + 3]) << 24;
    };
    if (beginntMit(format::kSignatur)) {
        // The signature fits but the header is cut off. That is a damaged packed file and must not
        // be reported as an unpacked one.
        if (std::size_t(n) < format::kKopfGroesse) {
            p.fehler = Fehlernummer::Lesefehler;
            return p;
        }
        p.kopf.fehlendesZeichen = kopf[9];
        p.kopf.laenge = laengeAb(10);
    } else if (beginntMit(kSignaturQBasic)) {
        // This header is 12 bytes long, 8 of signature and 4 of length.
        if (n < 12) {
            p.fehler = Fehlernummer::Lesefehler;
            return p;
        }
        p.kopf.laenge = laengeAb(8);
    } else {
        p.art = Art::NichtGepackt;
        return p;
    }
    p.art = Art::Gepackt;
    return p;
}

// beimZiel matters only for a failed open, where the code alone does not tell which of the two
// files it was.
Fehlernummer fehlernummerFuer(int mspackFehler, bool beimZiel)
{
    switch (mspackFehler) {
    case MSPACK_ERR_OK:
        return Fehlernummer::Keiner;
    case MSPACK_ERR_ARGS:
        return Fehlernummer::FalscherWert;
    case MSPACK_ERR_OPEN:
        return beimZiel ? Fehlernummer::ZielAnlegen : Fehlernummer::QuelleOeffnen;
    case MSPACK_ERR_READ:
    case MSPACK_ERR_SEEK:
        return Fehlernummer::Lesefehler;
    case MSPACK_ERR_WRITE:
        return Fehlernummer::Schreibfehler;
    case MSPACK_ERR_NOMEMORY:
        return Fehlernummer::KeinSpeicher;
    default: // signature, data format, checksum, (de)crunching
        return Fehlernummer::UnbekanntesFormat;
    }
}

// Probes the header, lets libmspack write the target through the callbacks above, then checks the
// result before finishing it. A file that is not packed is reported as such before any target is
// opened.
Expansion expandiere(const std::string& quelle, const std::string& ziel)
{
    const Pruefung p = pruefe(quelle);
    if (p.art == Art::NichtGepackt)
        return {Ausgang::NichtGepackt, Fehlernummer::Keiner};
    if (p.art == Art::Unlesbar)
        return fehlschlag(p.fehler);
    if (!bibliothekPasst())
        return fehlschlag(Fehlernummer::FalscherWert);

    // Lauf and System are declared before Entpacker, so they still exist when its destructor calls
    // back into them.
    Lauf lauf;
    lauf.quelle = quelle;
    lauf.ziel = ziel;
    System system{{sysOeffne, sysSchliesse, sysLies, sysSchreibe, sysSuche, sysPosition, sysMeldung, sysHole, sysGib,
                   sysKopiere, nullptr},
                  &lauf};
    Entpacker entpacker(&system.basis);
    if (!entpacker.d)
        return fehlschlag(Fehlernummer::KeinSpeicher);

    msszddd_header* kopf = entpacker.d->open(entpacker.d, quelle.c_str());
    if (!kopf)
        return fehlschlag(fehlernummerFuer(entpacker.d->last_error(entpacker.d), false));
    const int ergebnis = entpacker.d->extract(entpacker.d, kopf, ziel.c_str());
    // Taken before close, which frees the header.
    const off_t laenge = kopf->length;
    entpacker.d->close(entpacker.d, kopf);

    if (ergebnis != MSPACK_ERR_OK)
        return fehlschlag(fehlernummerFuer(ergebnis, true));
    // Not null here: extract can only succeed after sysOeffne has created it.
    Zieldatei& z = *lauf.zieldatei;
    // Catches an error from the flush in sysSchliesse, which has no return value to report it
    // with.
    if (z.fehler() != 0)
        return fehlschlag(Fehlernummer::Schreibfehler);
    // libmspack takes the end of the input as the end of the data; a body cut
    // short would pass as a shorter file, a body longer than recorded (a file
    // grown or spliced) as a longer one.
    if (off_t(z.geschrieben()) != laenge)
        return fehlschlag(Fehlernummer::Lesefehler);
    // Comes last, after the write error and the length are checked, so a damaged result is never
    // finished as the target.
    if (z.abschliessen() != 0)
        return fehlschlag(Fehlernummer::Schreibfehler);
    return {Ausgang::Expandiert, Fehlernummer::Keiner};
}

} // namespace szdd
