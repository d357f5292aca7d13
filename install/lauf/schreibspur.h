#pragma once
// The folders a command pass writes files into. The first file going into a
// folder removes what killed runs left there; at the pass's end each file
// system written to is synced once, files, folders and renames alike, so that
// nothing is reported installed that a power loss could still take back. One
// sync for the whole pass costs what one sync costs; one per file would cost
// milliseconds each. While files keep coming, a thread of its own syncs those
// file systems every 50 ms, so that the disk works beside the copy and the
// final sync finds little left; it sleeps while nothing is written.

#include <QSet>
#include <QString>

#include <memory>

namespace installer {

class Schreibspur {
public:
    // Before a file is written into linuxOrdner: on the first time in this
    // pass, the temporary files of dead runs there are removed (a live run's
    // stay), and the folder's file system is noted for sichere().
    void vorDemSchreiben(const QString& linuxOrdner);
    // The same for the folder holding linuxPfad.
    void vorDemSchreibenVon(const QString& linuxPfad);

    // Syncs every file system noted; 0, or the errno of the first that could
    // not be synced. Forgets them either way.
    int sichere();

private:
    class Vorausschreiber;

    QSet<QString> m_ordner;
    std::shared_ptr<Vorausschreiber> m_voraus; // made with the first file system
};

} // namespace installer
