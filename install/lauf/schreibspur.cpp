#include "install/lauf/schreibspur.h"

#include "install/szdd/zieldatei.h"
#include "platform/atomicfile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer {

void Schreibspur::vorDemSchreiben(const QString& linuxOrdner)
{
    if (m_ordner.contains(linuxOrdner))
        return;
    // Where the folder is missing (or a file), nothing can be written into
    // it; it may be made later in the pass.
    struct stat st {};
    if (::stat(QFile::encodeName(linuxOrdner).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    m_ordner.insert(linuxOrdner);
    platform::removeStaleTemporaryFiles(linuxOrdner, szdd::detail::kTempVorsilbe, szdd::detail::kTempEndung);
    if (!m_dateisysteme.contains(quint64(st.st_dev)))
        m_dateisysteme.insert(quint64(st.st_dev), linuxOrdner);
}

void Schreibspur::vorDemSchreibenVon(const QString& linuxPfad)
{
    const qsizetype schnitt = linuxPfad.lastIndexOf(u'/');
    vorDemSchreiben(schnitt <= 0 ? QStringLiteral("/") : linuxPfad.left(schnitt));
}

int Schreibspur::sichere()
{
    int erster = 0;
    for (const QString& ordner : std::as_const(m_dateisysteme)) {
        const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            if (erster == 0)
                erster = errno;
            continue;
        }
        if (::syncfs(fd) != 0 && erster == 0)
            erster = errno;
        ::close(fd);
    }
    m_dateisysteme.clear();
    m_ordner.clear();
    return erster;
}

} // namespace installer
