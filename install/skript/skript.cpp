#include "install/skript/skript.h"

#include "install/laufwerke/namensmuster.h"
#include "install/skript/verwuerfelung.h"

#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>

namespace installer {

namespace {

// Windows-1252 bytes 0x80-0x9F; the five undefined ones keep their code
// point so that reading and writing give back the same bytes.
constexpr char16_t kObereSteuerzeichen[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr qsizetype kInfZeile = 255;
constexpr qsizetype kDatZeile = 254;
constexpr qint64 kDatGroesstes = 64 * 1024 - 1;
// Far beyond any real script; a file larger than this is no script, and a
// device in the script's place is never read on and on.
constexpr qint64 kInfGroesstes = 16 * 1024 * 1024;

// The script's bytes, or nothing where it is no regular file (a pipe, a
// device: refused without blocking) or larger than a script can be.
std::optional<QByteArray> liesSkriptdatei(const QString& pfad, qint64 groesstes)
{
    platform::ReadResult gelesen = platform::readFileOfAtMost(pfad, groesstes);
    if (!gelesen.ok)
        return std::nullopt;
    return std::move(gelesen.bytes);
}

// The entry of a folder whose name matches case-blind; the exact spelling
// wins, then the first in byte order. Anything but a folder counts, a link
// to a folder being one.
QString findeCaseBlind(const QString& ordner, const QString& name)
{
    const QByteArray ordnerRoh = QFile::encodeName(ordner);
    DIR* d = ::opendir(ordnerRoh.constData());
    if (!d)
        return {};
    const Namensmuster muster(name);
    QByteArray bester;
    while (const dirent* e = ::readdir(d)) {
        const QByteArrayView roh(e->d_name);
        if (!muster.passt(roh) || roh == "." || roh == "..")
            continue;
        if (e->d_type == DT_DIR)
            continue;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            if (::stat(QByteArray(ordnerRoh + '/' + roh.toByteArray()).constData(), &st) == 0 && S_ISDIR(st.st_mode))
                continue;
        }
        if (muster.genau(roh)) {
            bester = roh.toByteArray();
            break;
        }
        if (bester.isEmpty() || roh < QByteArrayView(bester))
            bester = roh.toByteArray();
    }
    ::closedir(d);
    return QFile::decodeName(bester);
}

} // namespace

QString ausWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text.append(QChar(u >= 0x80 && u < 0xA0 ? kObereSteuerzeichen[u - 0x80] : char16_t(u)));
    }
    return text;
}

QByteArray nachWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        const auto* it = std::find(std::begin(kObereSteuerzeichen), std::end(kObereSteuerzeichen), u);
        bytes.append(it == std::end(kObereSteuerzeichen) ? '?' : char(0x80 + (it - std::begin(kObereSteuerzeichen))));
    }
    return bytes;
}

QStringList zerlegeInf(const QByteArray& bytes)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    while (anfang < bytes.size()) {
        qsizetype ende = anfang;
        while (ende < bytes.size() && bytes.at(ende) != '\n' && bytes.at(ende) != '\r')
            ++ende;
        zeilen.append(ausWindows1252(bytes.mid(anfang, std::min(ende - anfang, kInfZeile))));
        if (ende < bytes.size() && bytes.at(ende) == '\r' && ende + 1 < bytes.size() && bytes.at(ende + 1) == '\n')
            ++ende;
        anfang = ende + 1;
    }
    return zeilen;
}

QStringList zerlegeDat(const QByteArray& klartext)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    for (;;) {
        const qsizetype cr = klartext.indexOf('\r', anfang);
        if (cr < 0)
            break;
        zeilen.append(ausWindows1252(klartext.mid(anfang, std::min(cr - anfang, kDatZeile))));
        anfang = cr + 1;
    }
    return zeilen;
}

Skript leseSkript(const QString& linuxOrdner)
{
    Skript skript;
    const QString dat = findeCaseBlind(linuxOrdner, QStringLiteral("Install.dat"));
    if (!dat.isEmpty()) {
        skript.dateiname = dat;
        if (const auto bytes = liesSkriptdatei(linuxOrdner + u'/' + dat, kDatGroesstes))
            skript.zeilen = zerlegeDat(entwuerfele(*bytes));
        return skript;
    }
    const QString inf = findeCaseBlind(linuxOrdner, QStringLiteral("Install.inf"));
    if (inf.isEmpty())
        return skript;
    skript.dateiname = inf;
    if (const auto bytes = liesSkriptdatei(linuxOrdner + u'/' + inf, kInfGroesstes))
        skript.zeilen = zerlegeInf(*bytes);
    return skript;
}

int schreibeSkriptZurueck(const QString& linuxOrdner, const QStringList& zeilen)
{
    QByteArray bytes;
    for (const QString& z : zeilen)
        bytes += nachWindows1252(z) + "\r\n";

    // Every spelling of install.inf in the folder: the first found keeps
    // its name, the others go, so that exactly one remains.
    QString ziel = findeCaseBlind(linuxOrdner, QStringLiteral("install.inf"));
    if (ziel.isEmpty())
        ziel = QStringLiteral("install.inf");
    platform::removeStaleTemporaries(linuxOrdner + u'/' + ziel);
    const auto ergebnis = platform::writeFileAtomically(linuxOrdner + u'/' + ziel, bytes);
    if (!ergebnis.ok)
        return ergebnis.error ? ergebnis.error : EIO;
    const QStringList eintraege = QDir(linuxOrdner).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : eintraege) {
        if (e != ziel && e.compare(QLatin1String("install.inf"), Qt::CaseInsensitive) == 0)
            QFile::remove(linuxOrdner + u'/' + e);
    }
    return 0;
}

} // namespace installer
