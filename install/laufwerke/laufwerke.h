#pragma once
// The drive map: each DOS drive letter is a folder. It turns a DOS path of
// the script (C:\WINDOWS\SYSTEM) into the Linux path of the file-system call
// and back. Components are matched to existing names without regard to case;
// nothing resolves outside a drive's folder. It does not create anything and
// does not know the current directory: callers pass absolute DOS paths.

#include <QChar>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace installer {

namespace detail {
class Ordnerlisten;
// From this many entries on, a folder's listing is kept and watched; a
// smaller folder is read each time it is asked, which costs less than
// setting up a watch.
inline constexpr int kOrdnerlisteAb = 32;
} // namespace detail

enum class Abbildungsfehler {
    Keiner,
    KeinLaufwerk,    // no drive letter, or a letter that is not mapped
    UngueltigerPfad, // not of the form X:\...
    Ausbruch,        // a symbolic link leads outside the drive's folder
};

struct Abbildung {
    QString pfad; // Linux path; empty on failure
    Abbildungsfehler fehler = Abbildungsfehler::Keiner;
    // The path named nothing when it was mapped (its last part, or a folder
    // on the way, was missing), so a writer need not look for it again.
    bool fehlte = false;
    bool ok() const { return fehler == Abbildungsfehler::Keiner; }
    // The DOS error number the failure stands for (15 no drive, 3 bad path,
    // 5 no access), 0 for none.
    int dosFehler() const;
};

class Laufwerke {
public:
    // Maps drive letter (A-Z, either case) to a folder. The folder is made
    // absolute and its symbolic links resolved, so that the escape test
    // compares like with like.
    void setzeLaufwerk(QChar buchstabe, const QString& ordner);
    bool hatLaufwerk(QChar buchstabe) const;
    QString ordner(QChar buchstabe) const; // empty if unmapped
    QMap<QChar, QString> alle() const { return m_ordner; }

    // "C:\Windows\system\x.dll" -> "/home/u/.local/share/.../C/WINDOWS/SYSTEM/x.dll".
    // Each existing component is matched case-blind (the exact spelling
    // wins, then the first in byte order); the first component that does
    // not exist and all after it keep the script's spelling. "." and ".."
    // resolve per component and stop at the drive root. A trailing
    // backslash is allowed. "X:" alone is the drive root.
    Abbildung linuxPfad(const QString& dosPfad) const;

    // The DOS path of a Linux path that lies on a mapped drive (symbolic
    // links resolved on both sides), with backslashes and no trailing
    // backslash except for a drive root ("A:\"). Where several drives hold
    // it, the deepest folder wins. std::nullopt where none does.
    std::optional<QString> dosPfad(const QString& linuxPfad) const;

private:
    QMap<QChar, QString> m_ordner; // upper-case letter -> canonical folder
    // Listings of folders looked up before, kept up to date by the system's
    // change notices; shared by copies of the map.
    std::shared_ptr<detail::Ordnerlisten> m_listen;
};

// The default map: C: a folder under the user's data directory holding
// WINDOWS\ and WINDOWS\SYSTEM\ (created on first use), and the installer's
// folder as the root of A: unless it lies inside another mapped drive.
// Letters given in `ausdruecklich` come first and replace the defaults.
struct Laufwerksvorgaben {
    QMap<QChar, QString> ausdruecklich;
    QString installerOrdner; // Linux folder of the installer (the medium)
    QString datenOrdner;     // where C: lives when not given; empty = user's data directory
};
Laufwerke richteLaufwerkeEin(const Laufwerksvorgaben& vorgaben);

} // namespace installer
