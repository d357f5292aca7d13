#include "install/laufwerke/laufwerke.h"

#include "install/laufwerke/namensmuster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <QHash>
#include <QSet>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace installer {

namespace detail {

// Closing an inotify instance that holds watches, or soon after its watches
// went, makes the closing thread wait for the kernel's grace period, often
// for longer than a whole installation takes; one closed after it has rested
// a while, or left to the process's end, does not wait. So an instance done
// with is parked here without watches and closed only when another one is
// opened a second later, or sooner where the system allows no more or too
// many are parked.
class Ruhestand {
public:
    static void parke(int fd)
    {
        Zustand& z = zustand();
        std::lock_guard sperre(z.mutex);
        if (z.geparkt.size() >= kHoechstens)
            schliesseAeltestes(z);
        z.geparkt.push_back({fd, std::chrono::steady_clock::now()});
    }

    static int oeffne()
    {
        Zustand& z = zustand();
        {
            std::lock_guard sperre(z.mutex);
            const auto grenze = std::chrono::steady_clock::now() - std::chrono::seconds(1);
            std::erase_if(z.geparkt, [&](const Geparkt& g) {
                if (g.seit > grenze)
                    return false;
                ::close(g.fd);
                return true;
            });
        }
        int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0 && errno == EMFILE) {
            std::lock_guard sperre(z.mutex);
            if (!z.geparkt.empty()) {
                schliesseAeltestes(z);
                fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            }
        }
        return fd;
    }

private:
    static constexpr size_t kHoechstens = 4;
    struct Geparkt {
        int fd;
        std::chrono::steady_clock::time_point seit;
    };
    struct Zustand {
        std::mutex mutex;
        std::vector<Geparkt> geparkt;
    };
    // Under the state's lock; there must be one.
    static void schliesseAeltestes(Zustand& z)
    {
        ::close(z.geparkt.front().fd);
        z.geparkt.erase(z.geparkt.begin());
    }
    // Never destroyed: a map that ends during the process's exit still parks.
    static Zustand& zustand()
    {
        static Zustand* z = new Zustand;
        return *z;
    }
};

// Listings of large folders, so that a name missing from a folder (every
// COPY into a growing folder asks for one) is not answered by reading the
// whole folder each time. A folder is read straight from the system until
// one such read finds kOrdnerlisteAb entries; from then on its listing is
// watched through inotify from before it is read and every change reported
// since is applied before it is used. Where the notices cannot be trusted
// (an overflow, the watch gone, the folder replaced, a file system whose
// other clients the kernel cannot see) the caller reads the folder as before.
class Ordnerlisten {
public:
    Ordnerlisten() = default;
    ~Ordnerlisten()
    {
        if (m_fd < 0)
            return;
        verwirfAlle();
        Ruhestand::parke(m_fd);
    }
    Ordnerlisten(const Ordnerlisten&) = delete;
    Ordnerlisten& operator=(const Ordnerlisten&) = delete;

    // Whether the listing of `ordner` shows that no name in it matches
    // `name` case-blind. False where no listing can be kept for the folder,
    // or where one may match: the listing keeps a hash of each case-folded
    // name, not the names, so that its memory stays small beside a folder of
    // a hundred thousand files; the caller then reads the folder, which only
    // a name present in another spelling costs.
    bool keinerPasst(const QByteArray& ordner, const QString& name)
    {
        if (!m_listen.contains(ordner) && !m_gross.contains(ordner))
            return false;
        if (m_fd < 0)
            m_fd = Ruhestand::oeffne();
        if (m_fd < 0)
            return false;
        const std::optional<QString> schluessel = schluesselVon(name);
        if (!schluessel)
            return false;
        leseNachrichten();
        struct stat st {};
        if (::stat(ordner.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
        auto it = m_listen.find(ordner);
        if (it != m_listen.end() && (it->dev != st.st_dev || it->ino != st.st_ino)) {
            verwirf(it->wd);
            it = m_listen.end();
        }
        if (it == m_listen.end()) {
            it = lies(ordner, st);
            if (it == m_listen.end())
                return false;
        }
        return !it->namen.contains(streuwert(*schluessel));
    }

    // The caller has read `ordner` itself and found `eintraege` entries.
    void gelesen(const QByteArray& ordner, qsizetype eintraege)
    {
        if (eintraege >= kOrdnerlisteAb && m_gross.size() < kHoechstens)
            m_gross.insert(ordner);
    }

private:
    struct Liste {
        int wd = -1;
        dev_t dev = 0;
        ino_t ino = 0;
        QHash<quint64, quint32> namen; // hash of a case-folded name -> names stored under it
    };

    static quint64 streuwert(const QString& schluessel) { return quint64(qHash(schluessel, size_t(0x5a45424c))); }

    // Case folding code unit by code unit, as QString's case-blind compare
    // does; names outside the basic plane are left to the folder read.
    static std::optional<QString> schluesselVon(const QString& name)
    {
        QString s = name;
        for (QChar& c : s) {
            if (c.isSurrogate())
                return std::nullopt;
            c = c.toCaseFolded();
        }
        return s;
    }

    static bool lokal(const QByteArray& ordner)
    {
        struct statfs fs {};
        if (::statfs(ordner.constData(), &fs) != 0)
            return false;
        switch (static_cast<unsigned long>(fs.f_type)) {
        case 0xEF53UL:     // ext2/3/4
        case 0x01021994UL: // tmpfs
        case 0x9123683EUL: // btrfs
        case 0x58465342UL: // xfs
        case 0xF2F52010UL: // f2fs
            return true;
        default:
            return false;
        }
    }

    void nimmAuf(Liste& liste, const QByteArray& roh)
    {
        if (const auto k = schluesselVon(QFile::decodeName(roh)))
            ++liste.namen[streuwert(*k)];
    }

    void entferne(Liste& liste, const QByteArray& roh)
    {
        if (const auto k = schluesselVon(QFile::decodeName(roh))) {
            auto it = liste.namen.find(streuwert(*k));
            if (it != liste.namen.end() && --*it == 0)
                liste.namen.erase(it);
        }
    }

    QHash<QByteArray, Liste>::iterator lies(const QByteArray& ordner, const struct stat& st)
    {
        if (!lokal(ordner))
            return m_listen.end();
        if (m_listen.size() >= kHoechstens)
            verwirfAlle();
        const int wd = ::inotify_add_watch(m_fd, ordner.constData(),
                                           IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                               IN_MOVE_SELF | IN_ONLYDIR);
        if (wd < 0)
            return m_listen.end();
        // The same folder under another spelling already has this watch.
        if (m_ordnerVon.contains(wd))
            return m_listen.end();
        struct stat nachher {};
        DIR* d = ::opendir(ordner.constData());
        if (!d || ::fstat(::dirfd(d), &nachher) != 0 || nachher.st_dev != st.st_dev || nachher.st_ino != st.st_ino) {
            if (d)
                ::closedir(d);
            ::inotify_rm_watch(m_fd, wd);
            return m_listen.end();
        }
        Liste liste;
        liste.wd = wd;
        liste.dev = st.st_dev;
        liste.ino = st.st_ino;
        while (const dirent* e = ::readdir(d)) {
            const QByteArray roh(e->d_name);
            if (roh != "." && roh != "..")
                nimmAuf(liste, roh);
        }
        ::closedir(d);
        m_gross.remove(ordner);
        m_ordnerVon.insert(wd, ordner);
        return m_listen.insert(ordner, std::move(liste));
    }

    // Applies the notices in the order they came; each is a set operation,
    // so a notice of a change the listing already shows does no harm.
    void leseNachrichten()
    {
        alignas(inotify_event) char puffer[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd, puffer, sizeof puffer);
            if (n <= 0)
                return;
            // A read hands over every notice that fits; with room left for
            // the longest one, none was left behind.
            const bool alle = size_t(n) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof puffer;
            for (ssize_t i = 0; i < n;) {
                inotify_event ereignis;
                std::memcpy(&ereignis, puffer + i, sizeof ereignis);
                const char* name = puffer + i + sizeof(inotify_event);
                i += ssize_t(sizeof(inotify_event) + ereignis.len);
                if (ereignis.mask & IN_Q_OVERFLOW) {
                    verwirfAlle();
                    continue;
                }
                const auto pfad = m_ordnerVon.constFind(ereignis.wd);
                if (pfad == m_ordnerVon.constEnd())
                    continue;
                if (ereignis.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                    verwirf(ereignis.wd);
                    continue;
                }
                auto liste = m_listen.find(*pfad);
                if (liste == m_listen.end() || ereignis.len == 0)
                    continue;
                const QByteArray roh(name);
                if (ereignis.mask & (IN_CREATE | IN_MOVED_TO))
                    nimmAuf(*liste, roh);
                else if (ereignis.mask & (IN_DELETE | IN_MOVED_FROM))
                    entferne(*liste, roh);
            }
            if (alle)
                return;
        }
    }

    void verwirf(int wd)
    {
        const auto pfad = m_ordnerVon.find(wd);
        if (pfad == m_ordnerVon.end())
            return;
        m_listen.remove(*pfad);
        m_ordnerVon.erase(pfad);
        ::inotify_rm_watch(m_fd, wd);
    }

    void verwirfAlle()
    {
        for (auto it = m_ordnerVon.constBegin(); it != m_ordnerVon.constEnd(); ++it)
            ::inotify_rm_watch(m_fd, it.key());
        m_ordnerVon.clear();
        m_listen.clear();
    }

    static constexpr qsizetype kHoechstens = 32;
    int m_fd = -1;                      // opened with the first large folder
    QSet<QByteArray> m_gross;           // large folders not listed here yet
    QHash<QByteArray, Liste> m_listen;  // folder -> its listing
    QHash<int, QByteArray> m_ordnerVon; // watch -> folder
};

} // namespace detail

namespace {

QChar buchstabeVon(QChar c)
{
    return c.toUpper();
}

bool liegtIn(const QString& pfad, const QString& wurzel)
{
    return pfad == wurzel || pfad.startsWith(wurzel == QLatin1String("/") ? wurzel : wurzel + u'/');
}

struct Eintrag {
    QString name;         // empty: none matches
    bool verweis = false; // a symbolic link, whose target the escape test must judge
};

// The existing entry of `ordner` that matches `name` case-blind: the exact
// spelling first, then the first in byte order. One lstat for the usual
// exact hit; a miss is answered from the kept listing where there is one,
// else by reading the folder straight from the system.
Eintrag passenderEintrag(detail::Ordnerlisten* listen, const QString& ordner, const QString& name)
{
    const QByteArray ordnerRoh = QFile::encodeName(ordner);
    const Namensmuster muster(name);
    struct stat st {};
    if (::lstat(QByteArray(ordnerRoh + '/' + muster.roh()).constData(), &st) == 0)
        return {name, S_ISLNK(st.st_mode)};
    if (listen && listen->keinerPasst(ordnerRoh, name))
        return {};
    DIR* d = ::opendir(ordnerRoh.constData());
    if (!d)
        return {};
    Eintrag bester;
    QByteArray besterRoh;
    unsigned char besterTyp = DT_UNKNOWN;
    qsizetype eintraege = 0;
    while (const dirent* e = ::readdir(d)) {
        const char* roh = e->d_name;
        if (std::strcmp(roh, ".") == 0 || std::strcmp(roh, "..") == 0)
            continue;
        ++eintraege;
        const size_t laenge = std::strlen(roh);
        if (!muster.passt(QByteArrayView(roh, qsizetype(laenge))))
            continue;
        if (!besterRoh.isEmpty() && !(QByteArrayView(roh, qsizetype(laenge)) < QByteArrayView(besterRoh)))
            continue;
        besterRoh = QByteArray(roh, qsizetype(laenge));
        bester.name = QFile::decodeName(besterRoh);
        besterTyp = e->d_type;
    }
    ::closedir(d);
    if (listen)
        listen->gelesen(ordnerRoh, eintraege);
    if (besterRoh.isEmpty())
        return {};
    if (besterTyp == DT_UNKNOWN)
        bester.verweis = ::lstat(QByteArray(ordnerRoh + '/' + besterRoh).constData(), &st) == 0 && S_ISLNK(st.st_mode);
    else
        bester.verweis = besterTyp == DT_LNK;
    return bester;
}

// Where an existing entry really leads; for a dangling link, its target
// cleaned, so that a create through it is judged too.
QString ziel(const QString& pfad)
{
    const QFileInfo info(pfad);
    const QString kanonisch = info.canonicalFilePath();
    if (!kanonisch.isEmpty())
        return kanonisch;
    if (info.isSymLink())
        return QDir::cleanPath(info.symLinkTarget());
    return QDir::cleanPath(pfad);
}

} // namespace

int Abbildung::dosFehler() const
{
    switch (fehler) {
    case Abbildungsfehler::Keiner:
        return 0;
    case Abbildungsfehler::KeinLaufwerk:
        return 15;
    case Abbildungsfehler::UngueltigerPfad:
        return 3;
    case Abbildungsfehler::Ausbruch:
        return 5;
    }
    return 0;
}

void Laufwerke::setzeLaufwerk(QChar buchstabe, const QString& ordner)
{
    const QFileInfo info(ordner);
    QString pfad = info.canonicalFilePath();
    if (pfad.isEmpty())
        pfad = QDir::cleanPath(info.absoluteFilePath());
    m_ordner.insert(buchstabeVon(buchstabe), pfad);
    if (!m_listen)
        m_listen = std::make_shared<detail::Ordnerlisten>();
}

bool Laufwerke::hatLaufwerk(QChar buchstabe) const
{
    return m_ordner.contains(buchstabeVon(buchstabe));
}

QString Laufwerke::ordner(QChar buchstabe) const
{
    return m_ordner.value(buchstabeVon(buchstabe));
}

Abbildung Laufwerke::linuxPfad(const QString& dosPfad) const
{
    if (dosPfad.size() < 2 || dosPfad.at(1) != u':' || !dosPfad.at(0).isLetter() || dosPfad.at(0).unicode() > 127)
        return {{}, Abbildungsfehler::KeinLaufwerk};
    const QString wurzel = ordner(dosPfad.at(0));
    if (wurzel.isEmpty())
        return {{}, Abbildungsfehler::KeinLaufwerk};

    QString rest = dosPfad.mid(2);
    rest.replace(u'/', u'\\');
    if (rest.contains(u':') || rest.contains(QChar(0)))
        return {{}, Abbildungsfehler::UngueltigerPfad};

    QStringList teile;
    for (const QString& teil : rest.split(u'\\', Qt::SkipEmptyParts)) {
        if (teil == QLatin1String("."))
            continue;
        if (teil == QLatin1String("..")) {
            if (!teile.isEmpty())
                teile.removeLast();
            continue;
        }
        teile.append(teil);
    }

    QString pfad = wurzel;
    bool vorhanden = true;
    // Only a symbolic link can lead out: an entry that is none lies where
    // its folder lies, and every folder on the way has been judged already.
    for (const QString& teil : teile) {
        const Eintrag eintrag = vorhanden ? passenderEintrag(m_listen.get(), pfad, teil) : Eintrag{};
        vorhanden = !eintrag.name.isEmpty();
        pfad += (pfad.endsWith(u'/') ? QString() : QStringLiteral("/")) + (vorhanden ? eintrag.name : teil);
        if (eintrag.verweis && !liegtIn(ziel(pfad), wurzel))
            return {{}, Abbildungsfehler::Ausbruch};
    }
    return {pfad, Abbildungsfehler::Keiner, !vorhanden};
}

std::optional<QString> Laufwerke::dosPfad(const QString& linuxPfad) const
{
    // Resolve the deepest existing part, keep the rest as written.
    QString vorhanden = QDir::cleanPath(QFileInfo(linuxPfad).absoluteFilePath());
    QString anhang;
    while (!QFileInfo::exists(vorhanden) && vorhanden != QLatin1String("/")) {
        const qsizetype schnitt = vorhanden.lastIndexOf(u'/');
        anhang.prepend(vorhanden.mid(schnitt));
        vorhanden = schnitt > 0 ? vorhanden.left(schnitt) : QStringLiteral("/");
    }
    QString pfad = QFileInfo(vorhanden).canonicalFilePath();
    if (pfad.isEmpty())
        pfad = vorhanden;
    pfad = QDir::cleanPath(pfad + anhang);

    QChar bester;
    qsizetype laenge = -1;
    for (auto it = m_ordner.constBegin(); it != m_ordner.constEnd(); ++it) {
        if (liegtIn(pfad, it.value()) && it.value().size() > laenge) {
            bester = it.key();
            laenge = it.value().size();
        }
    }
    if (laenge < 0)
        return std::nullopt;
    QString rest = pfad.mid(laenge);
    if (rest.startsWith(u'/'))
        rest.remove(0, 1);
    rest.replace(u'/', u'\\');
    return QString(bester) + QStringLiteral(":\\") + rest;
}

Laufwerke richteLaufwerkeEin(const Laufwerksvorgaben& vorgaben)
{
    Laufwerke laufwerke;
    for (auto it = vorgaben.ausdruecklich.constBegin(); it != vorgaben.ausdruecklich.constEnd(); ++it)
        laufwerke.setzeLaufwerk(it.key(), it.value());

    if (!laufwerke.hatLaufwerk(u'C')) {
        QString daten = vorgaben.datenOrdner;
        if (daten.isEmpty())
            daten =
                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zeb-install");
        const QString c = daten + QStringLiteral("/C");
        QDir().mkpath(c + QStringLiteral("/WINDOWS/SYSTEM"));
        laufwerke.setzeLaufwerk(u'C', c);
    }
    if (!vorgaben.installerOrdner.isEmpty() && !laufwerke.dosPfad(vorgaben.installerOrdner)) {
        // The medium on A: as a floppy would be; where A: is taken, the
        // first free letter from B on.
        for (char16_t b = u'A'; b <= u'Z'; ++b) {
            if (!laufwerke.hatLaufwerk(QChar(b))) {
                laufwerke.setzeLaufwerk(QChar(b), vorgaben.installerOrdner);
                break;
            }
        }
    }
    return laufwerke;
}

} // namespace installer
