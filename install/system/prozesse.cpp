#include "install/system/prozesse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace installer::system {
namespace {

// The parent of a process from /proc/PID/stat; -1 where it is gone. The
// name in parentheses may itself hold blanks and parentheses, so the
// fields are counted from the last ')'.
qint64 elternVon(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray zeile = f.readAll();
    const qsizetype klammer = zeile.lastIndexOf(')');
    if (klammer < 0)
        return -1;
    const QList<QByteArray> felder = zeile.mid(klammer + 2).split(' ');
    return felder.size() > 1 ? felder.at(1).toLongLong() : -1;
}

} // namespace

Programmstart starteProgramm(const QStringList& argv, const QString& arbeitsordner)
{
    Programmstart ergebnis;
    if (argv.isEmpty()) {
        ergebnis.fehler = ENOENT;
        return ergebnis;
    }
    std::vector<QByteArray> bytes;
    bytes.reserve(argv.size());
    for (const QString& a : argv)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> zeiger;
    for (QByteArray& b : bytes)
        zeiger.push_back(b.data());
    zeiger.push_back(nullptr);

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    const QByteArray ordner = QFile::encodeName(arbeitsordner);
    if (!arbeitsordner.isEmpty())
        posix_spawn_file_actions_addchdir_np(&aktionen, ordner.constData());

    posix_spawnattr_t attribute;
    posix_spawnattr_init(&attribute);
    sigset_t keine;
    sigemptyset(&keine);
    sigset_t alle;
    sigfillset(&alle);
    posix_spawnattr_setsigmask(&attribute, &keine);
    posix_spawnattr_setsigdefault(&attribute, &alle);
    posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // glibc reports a failed exec (missing file, no permission, no known
    // format) as the result, so no half-started child is left to inspect.
    const int fehler = posix_spawn(&pid, zeiger.front(), &aktionen, &attribute, zeiger.data(), environ);
    posix_spawnattr_destroy(&attribute);
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0) {
        ergebnis.fehler = fehler;
        return ergebnis;
    }
    ergebnis.pid = pid;
    return ergebnis;
}

bool prozessLaeuft(qint64 pid)
{
    if (pid <= 0)
        return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_t(pid), &status, WNOHANG);
    if (r == pid_t(pid))
        return false;
    if (r == 0)
        return true;
    // Not our child: it runs while /proc knows it and it is no zombie.
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zeile = f.readAll();
    const qsizetype klammer = zeile.lastIndexOf(')');
    return klammer >= 0 && zeile.size() > klammer + 2 && zeile.at(klammer + 2) != 'Z';
}

void Kinder::raeumeAuf()
{
    for (auto it = m_pids.begin(); it != m_pids.end();) {
        int status = 0;
        const pid_t r = ::waitpid(pid_t(*it), &status, WNOHANG);
        it = r == 0 ? std::next(it) : m_pids.erase(it);
    }
}

QList<qint64> alleProzesse()
{
    QList<qint64> pids;
    const QStringList namen = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : namen) {
        bool zahl = false;
        const qint64 pid = name.toLongLong(&zahl);
        if (zahl)
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

QSet<qint64> prozessBaum(qint64 pid)
{
    QSet<qint64> baum{pid};
    QHash<qint64, qint64> eltern;
    for (const qint64 p : alleProzesse())
        eltern.insert(p, elternVon(p));
    // Parents may carry higher ids than their children after pid wrap-around,
    // so grow the set until nothing is added.
    bool gewachsen = true;
    while (gewachsen) {
        gewachsen = false;
        for (auto it = eltern.cbegin(); it != eltern.cend(); ++it) {
            if (!baum.contains(it.key()) && baum.contains(it.value())) {
                baum.insert(it.key());
                gewachsen = true;
            }
        }
    }
    return baum;
}

QString programmDatei(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

} // namespace installer::system
