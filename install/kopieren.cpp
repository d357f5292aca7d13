// COPY: the copy in 2048-byte blocks with its checksum, the expansion of
// compressed files, and the checksum line written back into the script.
#include "dateibefehle.h"

#include "kerntexte.h"
#include "lauf.h"

#include "install/szdd/szdd.h"
#include "install/szdd/zieldatei.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
// system's own tools. Each piece is read into this buffer and written from
// it, so the bytes written are the bytes summed even if the source changes
// meanwhile. One buffer for the whole run, as allocating it per file cost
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
        spuren = _mm_add_epi64(spuren, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i)),
                                                     _mm_setzero_si128()));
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
    const auto schliesse = [fd] { return ::close(fd) == 0; };
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        Kopie k = fehler(kt::GrundQuellpos, quelle.pfad);
        schliesse();
        return k;
    }
    if (!ziel.ok()) {
        schliesse();
        errno = EACCES;
        return fehler(kt::GrundGroesse, QStringLiteral("target refused by the drive map"));
    }
    // COPY creates no directories: where the target's folder is missing,
    // the file beside the target cannot be created either.
    szdd::detail::Zieldatei aus(QFile::encodeName(ziel.pfad).toStdString());
    if (!aus.offen()) {
        schliesse();
        errno = aus.fehler();
        return fehler(kt::GrundGroesse, ziel.pfad);
    }

    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    aus.reserviere(quint64(st.st_size));
    unsigned char* const puffer = lesepuffer();
    if (!puffer) {
        schliesse();
        errno = ENOMEM;
        return fehler(kt::GrundAllgemein, quelle.pfad);
    }
    quint32 summe = 0;
    for (;;) {
        const ssize_t n = ::read(fd, puffer, size_t(kStueck));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Kopie k = fehler(kt::GrundLesen, quelle.pfad);
            schliesse();
            return k;
        }
        if (n == 0)
            break;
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
            lauf.box(BoxArt::Fehler, lauf.text(kt::NameUnzuordenbar1) + lauf.text(kt::NameUnzuordenbar2) + kAbsatz
                         + lauf.text(kt::Datei) + zielDos);
        lauf.stoppeErfolglos();
        return Expansionsende::ZeileEnde;
    }
    lauf.status(lauf.text(kt::Dekomprimiere) + u' ' + name + QStringLiteral(" ..."));

    const szdd::Pruefung pruefung = szdd::pruefe(QFile::encodeName(gepackt.pfad).toStdString());
    // A file ending in "_" that is not compressed stays as it is.
    if (pruefung.art == szdd::Art::NichtGepackt)
        return Expansionsende::Weiter;

    const QString expandiertDos = QString::fromUtf8(
        szdd::expandierterName(zielDos.toUtf8().toStdString(), pruefung.kopf.fehlendesZeichen));
    const Abbildung expandiert = lauf.umgebung().laufwerke.linuxPfad(expandiertDos);

    if (!z.ueberschreiben && expandiert.ok() && QFileInfo::exists(expandiert.pfad)) {
        if (!lauf.box(BoxArt::Frage, lauf.text(kt::ExpandiertExistiert) + kZeilenumbruch + expandiertDos
                                         + kZeilenumbruch + lauf.text(kt::UeberschreibenFrage)))
            return Expansionsende::ZeileEnde;
    }

    int fehlernummer = 0;
    if (pruefung.art == szdd::Art::Unlesbar)
        fehlernummer = int(pruefung.fehler == szdd::Fehlernummer::Keiner ? szdd::Fehlernummer::QuelleOeffnen : pruefung.fehler);
    else if (expandiertDos.isEmpty() || !expandiert.ok())
        fehlernummer = int(szdd::Fehlernummer::ZielAnlegen);
    else {
        const szdd::Expansion e = szdd::expandiere(QFile::encodeName(gepackt.pfad).toStdString(),
                                                   QFile::encodeName(expandiert.pfad).toStdString());
        if (e.ausgang == szdd::Ausgang::Fehlgeschlagen)
            fehlernummer = int(e.fehler);
    }
    if (fehlernummer != 0) {
        lauf.diagnose(QStringLiteral("expanding %1 into %2 failed with error %3").arg(zielDos, expandiertDos).arg(fehlernummer));
        if (!z.ignorieren) {
            if (z.meldungen)
                lauf.box(BoxArt::Fehler, lauf.text(kt::FehlerDekomprimieren) + kAbsatz + lauf.text(kt::Quelle) + u'\t'
                             + zielDos + kZeilenumbruch + lauf.text(kt::Ziel) + u'\t' + expandiertDos + kZeilenumbruch
                             + lauf.text(kt::Fehlernr) + u'\t' + QString::number(fehlernummer));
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
        if (!lauf.box(BoxArt::Frage, lauf.text(kt::KopieExistiert) + kZeilenumbruch + zielDos + kZeilenumbruch
                                         + lauf.text(kt::UeberschreibenFrage)))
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
            lauf.box(BoxArt::Fehler, lauf.text(kt::FehlerKopieren) + kAbsatz + quelleDos + kZeilenumbruch
                         + lauf.text(kt::Nach) + kZeilenumbruch + zielDos + kAbsatz + lauf.text(kopie.grund)
                         + (z.ignorieren ? lauf.text(kt::KopieIgnoriert) : QStringLiteral(")")));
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
            lauf.box(BoxArt::Information, lauf.text(kt::Datenfehler) + kAbsatz + name + kAbsatz
                         + lauf.text(kt::Checksumme) + istSumme + QStringLiteral(" <> ") + sollSumme);
        if (!z.ignorieren)
            lauf.stoppeErfolglos();
    }
}

} // namespace installer
