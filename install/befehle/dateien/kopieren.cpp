// COPY: the copy in 2048-byte blocks with its checksum, the expansion of
// compressed files, and the checksum line written back into the script.
#include "install/befehle/dateien/dateibefehle.h"

#include "install/lauf/lauf.h"
#include "install/texte/kerntexte.h"

#include "install/szdd/szdd.h"
#include "install/szdd/zieldatei.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace installer {

namespace {

constexpr qsizetype kBlock = 2048;
// The source is read from the system in larger pieces and gone through in
// 2048-byte blocks, so that the block rhythm (messages before each block,
// the checksum in the same pass) stays while the copy keeps pace with the
// system's own tools. Each piece of a small file is read into this buffer
// and written from it, so the bytes written are the bytes summed even if the
// source changes meanwhile; a large file is summed from its target instead
// (Summierer below). One buffer for the whole run, as allocating it per file cost
// more than copying a small file; page-aligned, as the system copies into
// an unaligned buffer at a fraction of the speed.
constexpr qsizetype kStueck = 256 * kBlock;

unsigned char* lesepuffer()
{
    struct Puffer {
        void* p = std::aligned_alloc(4096, size_t(kStueck));
        ~Puffer() { std::free(p); }
    };
    static thread_local Puffer puffer;
    return static_cast<unsigned char*>(puffer.p);
}
constexpr int kZeilenbreite = 70;

struct Kopie {
    bool ok = false;
    int grund = kt::GrundAllgemein;
    quint16 summe = 0;
    QString meldung; // for the diagnostic
};

// The sum of the bytes. With SSE2 (every x86-64) sixteen at a time through
// the sum of absolute differences against zero; elsewhere eight at a time in
// four 16-bit lanes, folded before they can overflow (64 words add at most
// 64 x 2 x 255 to a lane).
quint32 summiere(const unsigned char* daten, qsizetype laenge)
{
    quint32 summe = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    __m128i spuren = _mm_setzero_si128();
    for (; laenge - i >= 16; i += 16)
        spuren = _mm_add_epi64(
            spuren, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i)), _mm_setzero_si128()));
    summe = quint32(_mm_cvtsi128_si32(spuren)) + quint32(_mm_cvtsi128_si32(_mm_srli_si128(spuren, 8)));
#else
    constexpr quint64 kMaske = 0x00FF00FF00FF00FFull;
    while (laenge - i >= 8) {
        quint64 spuren = 0;
        for (int w = 0; w < 64 && laenge - i >= 8; ++w, i += 8) {
            quint64 wort;
            std::memcpy(&wort, daten + i, sizeof wort);
            spuren += (wort & kMaske) + ((wort >> 8) & kMaske);
        }
        summe += quint32((spuren & 0xFFFF) + ((spuren >> 16) & 0xFFFF) + ((spuren >> 32) & 0xFFFF) + (spuren >> 48));
    }
#endif
    for (; i < laenge; ++i)
        summe += daten[i];
    return summe;
}

// From this size on a file is copied inside the kernel; a smaller one goes
// through the buffer in a piece or two, with nothing to hand over.
constexpr qint64 kImKern = 256 * 1024;
// A large file's last bytes, copied apart (see kopiereDatei).
constexpr quint64 kLetztes = 64 * 1024;

// Sums what the kernel has copied into a target so far: the target's own
// bytes, read back, so that only summed bytes get the target's name even if
// the source changes meanwhile. A thread of its own reads back while the
// copy goes on; at a file's end the copying thread sums what is left itself
// instead of waiting to be woken. One thread for the whole run, started with
// the first large file; it spins a little before it sleeps, as the next
// piece of a file is never far off.
class Summierer {
public:
    static Summierer& instanz()
    {
        static Summierer summierer;
        return summierer;
    }

    void beginne(const szdd::detail::Zieldatei* ziel)
    {
        std::lock_guard sperre(m_mutex);
        m_ziel = ziel;
        m_gemeldet = m_vergeben = m_summiert = 0;
        m_summe = 0;
        m_fehler = 0;
    }

    void melde(quint64 bis)
    {
        {
            std::lock_guard sperre(m_mutex);
            m_gemeldet = bis;
        }
        m_signal.fetch_add(1, std::memory_order_release);
        if (m_schlaeft.load(std::memory_order_acquire))
            m_signal.notify_one();
    }

    // Sums what is left (or, where the file is given up, leaves it), waits
    // for the piece the thread may still be reading, then lets go of the
    // target. False (errno set) where reading back failed.
    bool beende(quint32& summe, bool aufgeben = false)
    {
        if (aufgeben) {
            std::lock_guard sperre(m_mutex);
            m_gemeldet = m_vergeben;
        }
        while (arbeiteStueck(lesepuffer())) {
        }
        std::unique_lock sperre(m_mutex);
        // Every piece taken must be done with, failed or not, before the
        // target may close.
        while (m_summiert < m_vergeben) {
            sperre.unlock();
            std::this_thread::yield();
            sperre.lock();
        }
        m_ziel = nullptr;
        summe = m_summe;
        errno = m_fehler;
        return m_fehler == 0;
    }

    ~Summierer()
    {
        m_halt.store(true, std::memory_order_release);
        m_signal.fetch_add(1, std::memory_order_release);
        m_signal.notify_one();
    }

private:
    Summierer() : m_faden([this] { arbeite(); }) {}

    // Takes the next piece reported and not yet taken, reads it back and
    // adds its sum. False where there was none (or summing failed).
    bool arbeiteStueck(unsigned char* puffer)
    {
        std::unique_lock sperre(m_mutex);
        if (!m_ziel || m_fehler != 0 || m_vergeben >= m_gemeldet)
            return false;
        const szdd::detail::Zieldatei* const ziel = m_ziel;
        const quint64 von = m_vergeben;
        const size_t laenge = size_t(std::min<quint64>(m_gemeldet - von, kRueckStueck));
        m_vergeben += laenge;
        sperre.unlock();
        const long long n = puffer ? ziel->liesZurueck(von, puffer, laenge) : -1;
        const int fehler = n == static_cast<long long>(laenge) ? 0 : (n < 0 && errno != 0 ? errno : EIO);
        const quint32 teil = fehler == 0 ? summiere(puffer, qsizetype(n)) : 0;
        // What has been read back starts on its way to the disk, a MB at a
        // time, here rather than on the copying thread, which would spend its
        // own time handing the pages to the disk.
        using szdd::detail::kRueckschreibSchritt;
        if ((von + laenge) / kRueckschreibSchritt != von / kRueckschreibSchritt)
            ziel->starteRueckschreiben(von + laenge);
        sperre.lock();
        m_summe += teil;
        m_summiert += laenge;
        if (fehler != 0)
            m_fehler = fehler;
        return fehler == 0;
    }

    void arbeite()
    {
        unsigned char* const puffer = lesepuffer();
        while (!m_halt.load(std::memory_order_acquire)) {
            const unsigned signal = m_signal.load(std::memory_order_acquire);
            if (arbeiteStueck(puffer))
                continue;
            const auto bis = std::chrono::steady_clock::now() + kSpinnen;
            for (unsigned runde = 0; m_signal.load(std::memory_order_acquire) == signal; ++runde) {
                entspanne();
                if (runde % 64 == 63 && std::chrono::steady_clock::now() >= bis)
                    break;
            }
            if (m_signal.load(std::memory_order_acquire) != signal)
                continue;
            m_schlaeft.store(true, std::memory_order_release);
            m_signal.wait(signal, std::memory_order_acquire);
            m_schlaeft.store(false, std::memory_order_release);
        }
    }

    static void entspanne()
    {
#if defined(__SSE2__)
        _mm_pause();
#endif
    }

    // Read back in pieces that stay in the core's cache.
    static constexpr quint64 kRueckStueck = 64 * 1024;
    static constexpr auto kSpinnen = std::chrono::microseconds(500);

    std::mutex m_mutex;
    const szdd::detail::Zieldatei* m_ziel = nullptr;
    quint64 m_gemeldet = 0; // copied into the target so far
    quint64 m_vergeben = 0; // taken by a summing thread
    quint64 m_summiert = 0; // summed
    quint32 m_summe = 0;
    int m_fehler = 0;
    std::atomic<unsigned> m_signal{0};
    std::atomic<bool> m_schlaeft{false};
    std::atomic<bool> m_halt{false};
    std::jthread m_faden; // last, so that it starts with everything above in place
};

// One file's share of the summing; lets go of the target on every way out,
// before the target can close.
class Nachsumme {
public:
    explicit Nachsumme(const szdd::detail::Zieldatei* ziel) : m_aktiv(ziel != nullptr)
    {
        if (m_aktiv)
            Summierer::instanz().beginne(ziel);
    }
    ~Nachsumme()
    {
        quint32 verworfen;
        if (m_aktiv)
            Summierer::instanz().beende(verworfen, true);
    }
    Nachsumme(const Nachsumme&) = delete;
    Nachsumme& operator=(const Nachsumme&) = delete;

    bool aktiv() const { return m_aktiv; }
    void melde(quint64 bis) { Summierer::instanz().melde(bis); }
    bool ergebnis(quint32& summe)
    {
        summe = 0;
        if (!m_aktiv)
            return true;
        m_aktiv = false;
        return Summierer::instanz().beende(summe);
    }

private:
    bool m_aktiv;
};

Kopie fehler(int grund, const QString& meldung)
{
    Kopie k;
    k.grund = grund;
    k.meldung = meldung + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return k;
}

Kopie kopiereDatei(Lauf& lauf, const Abbildung& quelle, const Abbildung& ziel)
{
    if (!quelle.ok())
        return fehler(kt::GrundQuelleFehlt, QStringLiteral("source refused by the drive map"));
    const int fd = ::open(QFile::encodeName(quelle.pfad).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd < 0)
        return fehler(kt::GrundQuelleFehlt, quelle.pfad);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return fehler(kt::GrundQuelleFehlt, quelle.pfad);
    }
    // Opened just now, the source stands at its start.
    const auto schliesse = [fd] { return ::close(fd) == 0; };
    if (!ziel.ok()) {
        schliesse();
        errno = EACCES;
        return fehler(kt::GrundGroesse, QStringLiteral("target refused by the drive map"));
    }
    // COPY creates no directories: where the target's folder is missing,
    // the file beside the target cannot be created either.
    lauf.zustand().schreibspur.vorDemSchreibenVon(ziel.pfad);
    using szdd::detail::Zieldatei;
    Zieldatei aus(QFile::encodeName(ziel.pfad).toStdString(),
                  ziel.fehlte ? Zieldatei::Vorwissen::ZielFehlt : Zieldatei::Vorwissen::Keines);
    if (!aus.offen()) {
        schliesse();
        errno = aus.fehler();
        return fehler(kt::GrundGroesse, ziel.pfad);
    }

    // Larger files are copied inside the kernel and summed as they land,
    // read back on another thread. Room set aside speeds those copies up; a
    // small file costs more so, as the file system then allocates at once
    // instead of at write-back.
    const bool imKern = st.st_size >= kImKern;
    if (imKern) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        aus.reserviere(quint64(st.st_size));
    }
    unsigned char* const puffer = lesepuffer();
    if (!puffer) {
        schliesse();
        errno = ENOMEM;
        return fehler(kt::GrundAllgemein, quelle.pfad);
    }
    // The copy takes what the source held when it was opened: a source that
    // shrinks or grows meanwhile is a failed read, never a shorter or longer
    // file under the target's name. One byte past that size tells growth.
    const quint64 soll = quint64(st.st_size);
    const quint64 grenze = soll + 1;
    quint64 gelesen = 0;
    quint32 summe = 0;
    {
        // Where the system cannot copy inside the kernel, or at the source's
        // apparent end, the buffer below goes on from there and finds the
        // true end and the true reason of a failure.
        Nachsumme nachsumme(imKern ? &aus : nullptr);
        while (nachsumme.aktiv() && gelesen < grenze) {
            // The file's last bytes go separately, so that at its end the
            // summing thread has only a little left to read back.
            const quint64 rest = grenze - gelesen;
            const quint64 stueck = rest > quint64(kStueck) + kLetztes ? quint64(kStueck)
                                   : rest > kLetztes                  ? rest - kLetztes
                                                                      : rest;
            const long long n = aus.uebernimm(fd, size_t(stueck));
            if (n <= 0)
                break;
            for (qsizetype anfang = 0; anfang < n; anfang += kBlock)
                lauf.nachrichten();
            nachsumme.melde(gelesen += quint64(n));
        }
        while (gelesen < grenze) {
            const ssize_t n = ::read(fd, puffer, size_t(std::min<quint64>(quint64(kStueck), grenze - gelesen)));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                Kopie k = fehler(kt::GrundLesen, quelle.pfad);
                schliesse();
                return k;
            }
            if (n == 0)
                break;
            gelesen += quint64(n);
            for (qsizetype anfang = 0; anfang < n; anfang += kBlock) {
                lauf.nachrichten();
                summe += summiere(puffer + anfang, std::min<qsizetype>(kBlock, n - anfang));
            }
            if (!aus.schreibe(puffer, size_t(n))) {
                schliesse();
                errno = aus.fehler();
                return fehler(kt::GrundSchreiben, ziel.pfad);
            }
        }
        quint32 teilsumme = 0;
        if (!nachsumme.ergebnis(teilsumme)) {
            schliesse();
            return fehler(kt::GrundSchreiben, ziel.pfad);
        }
        summe += teilsumme;
    }
    if (gelesen != soll) {
        schliesse();
        Kopie k;
        k.grund = kt::GrundLesen;
        k.meldung = QStringLiteral("%1 changed its size during the copy: %2 bytes at its start, %3 read")
                        .arg(quelle.pfad)
                        .arg(soll)
                        .arg(gelesen > soll ? QStringLiteral("more") : QString::number(gelesen));
        return k;
    }
    if (!schliesse())
        return fehler(kt::GrundQuelleSchliessen, quelle.pfad);
    if (const int e = aus.abschliessen(); e != 0) {
        errno = e;
        return fehler(kt::GrundZielSchliessen, ziel.pfad);
    }
    Kopie k;
    k.ok = true;
    k.summe = quint16(summe & 0xFFFFu);
    return k;
}

enum class Expansionsende { Weiter, ZeileEnde };

// Expansion of a copied file whose name ends in an underscore. Returns
// whether the line goes on to its checksum step.
Expansionsende expandiere(Lauf& lauf, const QString& name, const QString& zielDos)
{
    Laufzustand& z = lauf.zustand();
    const Abbildung gepackt = lauf.umgebung().laufwerke.linuxPfad(zielDos);
    if (zielDos.lastIndexOf(u'.') < 0 && !z.ignorieren) {
        if (z.meldungen)
            lauf.box(BoxArt::Fehler, lauf.text(kt::NameUnzuordenbar1) + lauf.text(kt::NameUnzuordenbar2) + kAbsatz +
                                         lauf.text(kt::Datei) + zielDos);
        lauf.stoppeErfolglos();
        return Expansionsende::ZeileEnde;
    }
    lauf.status(lauf.text(kt::Dekomprimiere) + u' ' + name + QStringLiteral(" ..."));

    const szdd::Pruefung pruefung = szdd::pruefe(QFile::encodeName(gepackt.pfad).toStdString());
    // A file ending in "_" that is not compressed stays as it is.
    if (pruefung.art == szdd::Art::NichtGepackt)
        return Expansionsende::Weiter;

    const QString expandiertDos =
        QString::fromUtf8(szdd::expandierterName(zielDos.toUtf8().toStdString(), pruefung.kopf.fehlendesZeichen));
    const Abbildung expandiert = lauf.umgebung().laufwerke.linuxPfad(expandiertDos);

    if (!z.ueberschreiben && expandiert.ok() && QFileInfo::exists(expandiert.pfad)) {
        if (!lauf.box(BoxArt::Frage, lauf.text(kt::ExpandiertExistiert) + kZeilenumbruch + expandiertDos +
                                         kZeilenumbruch + lauf.text(kt::UeberschreibenFrage)))
            return Expansionsende::ZeileEnde;
    }

    int fehlernummer = 0;
    if (pruefung.art == szdd::Art::Unlesbar)
        fehlernummer =
            int(pruefung.fehler == szdd::Fehlernummer::Keiner ? szdd::Fehlernummer::QuelleOeffnen : pruefung.fehler);
    else if (expandiertDos.isEmpty() || !expandiert.ok())
        fehlernummer = int(szdd::Fehlernummer::ZielAnlegen);
    else {
        z.schreibspur.vorDemSchreibenVon(expandiert.pfad);
        const szdd::Expansion e = szdd::expandiere(QFile::encodeName(gepackt.pfad).toStdString(),
                                                   QFile::encodeName(expandiert.pfad).toStdString());
        if (e.ausgang == szdd::Ausgang::Fehlgeschlagen)
            fehlernummer = int(e.fehler);
    }
    if (fehlernummer != 0) {
        lauf.diagnose(
            QStringLiteral("expanding %1 into %2 failed with error %3").arg(zielDos, expandiertDos).arg(fehlernummer));
        if (!z.ignorieren) {
            if (z.meldungen)
                lauf.box(BoxArt::Fehler, lauf.text(kt::FehlerDekomprimieren) + kAbsatz + lauf.text(kt::Quelle) + u'\t' +
                                             zielDos + kZeilenumbruch + lauf.text(kt::Ziel) + u'\t' + expandiertDos +
                                             kZeilenumbruch + lauf.text(kt::Fehlernr) + u'\t' +
                                             QString::number(fehlernummer));
            lauf.stoppeErfolglos();
            return Expansionsende::ZeileEnde;
        }
    }
    if (!expandiert.ok() || expandiert.pfad != gepackt.pfad)
        ::unlink(QFile::encodeName(gepackt.pfad).constData());
    return Expansionsende::Weiter;
}

} // namespace

QString pruefsummenText(quint16 summe)
{
    return QStringLiteral("%1").arg(summe, 4, 16, QLatin1Char('0')).toUpper();
}

QString kopierzeile(const QString& name, quint16 summe)
{
    QString zeile = QStringLiteral("Copy            =") + gross(name);
    if (zeile.size() < kZeilenbreite)
        zeile += QString(kZeilenbreite - zeile.size(), u' ');
    return zeile + u'[' + pruefsummenText(summe) + u']';
}

void befehlCopy(Lauf& lauf, const Befehlszeile& zeile)
{
    Laufzustand& z = lauf.zustand();
    const QString name = saeubere(feld(zeile.operand, u'[', 0));
    const QString sollSumme = saeubere(feld(zeile.operand, u'[', 1));
    if (feldanzahl(zeile.operand, u'[') < 2) {
        z.pruefsummeSchreiben = true;
        lauf.piep();
    }
    if (name.isEmpty())
        return;
    lauf.status(lauf.text(kt::Kopiere) + name + QStringLiteral(" ..."));

    const QString quelleDos = z.quellverzeichnis + name;
    const QString zielDos = z.aktuellesZiel + name;
    const Abbildung quelle = lauf.umgebung().laufwerke.linuxPfad(quelleDos);
    const Abbildung ziel = lauf.umgebung().laufwerke.linuxPfad(zielDos);

    if (!z.ueberschreiben && ziel.ok() && QFileInfo::exists(ziel.pfad)) {
        if (!lauf.box(BoxArt::Frage, lauf.text(kt::KopieExistiert) + kZeilenumbruch + zielDos + kZeilenumbruch +
                                         lauf.text(kt::UeberschreibenFrage)))
            return;
    }

    const Kopie kopie = kopiereDatei(lauf, quelle, ziel);
    if (kopie.ok && name.endsWith(u'_') && expandiere(lauf, name, zielDos) == Expansionsende::ZeileEnde)
        return;
    z.letzteKopieFehlgeschlagen = !kopie.ok;

    if (!kopie.ok) {
        lauf.diagnose(QStringLiteral("COPY %1 -> %2: %3").arg(quelleDos, zielDos, kopie.meldung));
        if (!z.ignorieren)
            lauf.stoppeErfolglos();
        lauf.piep();
        if (z.meldungen)
            lauf.box(BoxArt::Fehler, lauf.text(kt::FehlerKopieren) + kAbsatz + quelleDos + kZeilenumbruch +
                                         lauf.text(kt::Nach) + kZeilenumbruch + zielDos + kAbsatz +
                                         lauf.text(kopie.grund) +
                                         (z.ignorieren ? lauf.text(kt::KopieIgnoriert) : QStringLiteral(")")));
        lauf.status(lauf.text(kt::EingabenErwartet));
        return;
    }

    const QString istSumme = pruefsummenText(kopie.summe);
    if (z.pruefsummeSchreiben) {
        z.skript.zeilen[zeile.nummer - 1] = kopierzeile(name, kopie.summe);
        z.skriptGeaendert = true;
    } else if (sollSumme != istSumme) {
        lauf.diagnose(QStringLiteral("COPY %1: checksum %2, the script says %3").arg(name, istSumme, sollSumme));
        if (z.meldungen)
            lauf.box(BoxArt::Information, lauf.text(kt::Datenfehler) + kAbsatz + name + kAbsatz +
                                              lauf.text(kt::Checksumme) + istSumme + QStringLiteral(" <> ") +
                                              sollSumme);
        if (!z.ignorieren)
            lauf.stoppeErfolglos();
    }
}

} // namespace installer
