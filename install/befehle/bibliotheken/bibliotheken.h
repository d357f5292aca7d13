#pragma once
// The run's library list: the shared objects that LOADDLL opened, their usage
// counts, the lookup of a procedure among a library's own symbols and the
// call in one of the eight call forms of zebinstall_dll.h. It knows neither
// the drive map nor the script: callers pass the host path to load and the
// cleaned names.

#include "install/befehle/bibliotheken/zebinstall_dll.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace installer {

enum class Aufrufform { Proc, ProcChar, Func, FuncChar, ProcData, FuncData, ProcSelf, FuncSelf };

// The call form of a CALLDLL line from its cleaned field: a whole number 0 to
// 7 or one of the eight names in any case. std::nullopt for anything else.
std::optional<Aufrufform> leseAufrufform(const QString& gereinigt);

bool istFunktion(Aufrufform form);

// The symbol a cleaned, upper-cased procedure field names: a whole number n
// names the ordinal export of zebinstall_dll.h, anything else itself. Empty
// where nothing can match (a negative ordinal).
QByteArray prozedurSymbol(const QString& feld);

// The 256-byte parameter text of PARAMDLL. It belongs to one start of the
// installer, not to a run, and PROCCHAR/FUNCCHAR write into it directly.
class Parametertext {
public:
    Parametertext() { m_puffer.fill(0); }
    // Windows-1252 bytes; a longer text keeps its first 255.
    void setze(const QByteArray& text);
    QByteArray text() const;
    // The buffer itself, for the call. schliesse() puts back the terminating
    // zero that a careless library may have overwritten.
    char* puffer() { return m_puffer.data(); }
    void schliesse() { m_puffer[ZEBINSTALL_TEXT_MAX] = 0; }

private:
    std::array<char, ZEBINSTALL_TEXT_SIZE> m_puffer;
};

// The texts of the data block, as Windows-1252 bytes, in and out of a call.
struct Blocktexte {
    QByteArray quelle;
    QByteArray ziel;
    QByteArray vorgabe;
    QByteArray aktuellesZiel;
};

// Maps a DOS path (Windows-1252) to a host path for a library's map_path.
// Returns std::nullopt where the path cannot be mapped.
using PfadAbbilder = std::optional<QByteArray> (*)(void* kontext, const QByteArray& dosPfad);

class Bibliotheken {
public:
    struct Eintrag {
        void* handle = nullptr;
        QString name; // as LOADDLL gave it, cleaned and upper-cased
    };

    Bibliotheken() = default;
    Bibliotheken(const Bibliotheken&) = delete;
    Bibliotheken& operator=(const Bibliotheken&) = delete;
    ~Bibliotheken() { gibAlleFrei(); }

    // Opens the shared object at `hostPfad` (absolute) and appends an entry
    // under `name`. On failure nothing is appended and `fehler` holds the
    // loader's reason (for diagnostics, never for a box).
    bool lade(const QString& name, const QString& hostPfad, QString* fehler = nullptr);

    // FREEDLL: frees the first entry of that name once; the entry goes when
    // this was the last load of the library. False when there is none.
    bool gibFrei(const QString& name);

    // Gives back every load still held, each handle as often as it was
    // loaded; `nachJeder` runs after each single free.
    template <typename F> void gibAlleFrei(F nachJeder);
    void gibAlleFrei()
    {
        gibAlleFrei([] {});
    }

    const Eintrag* suche(const QString& name) const;

    // The #DEFAULTDIR text of the data block once a library changed it; it
    // is handed to later calls of the same run.
    const std::optional<QString>& vorgabe() const { return m_vorgabe; }
    void setzeVorgabe(const QString& text) { m_vorgabe = text; }
    const std::vector<Eintrag>& eintraege() const { return m_eintraege; }
    // How many loads of this handle the list still holds.
    int nutzung(void* handle) const { return m_nutzung.value(handle, 0); }

    // The address of `symbol` where the library itself defines it; symbols of
    // the libraries it links to do not count. nullptr where there is none.
    static void* prozedur(void* handle, const QByteArray& symbol);

private:
    void schliesseEinmal(void* handle);

    std::vector<Eintrag> m_eintraege;
    QHash<void*, int> m_nutzung;
    std::optional<QString> m_vorgabe;
};

template <typename F> void Bibliotheken::gibAlleFrei(F nachJeder)
{
    m_eintraege.clear();
    const auto offen = m_nutzung;
    m_nutzung.clear();
    for (auto it = offen.begin(); it != offen.end(); ++it) {
        for (int i = 0; i < it.value(); ++i) {
            schliesseEinmal(it.key());
            nachJeder();
        }
    }
}

// One call of a procedure in its form. The data block is filled from
// `texte` before a data form and read back into it afterwards; the
// parameter text is passed as its own buffer. Returns the function result
// for the four function forms.
struct Aufrufumgebung {
    Parametertext* parameter = nullptr;
    Blocktexte* texte = nullptr;
    zebinstall_window* selbst = nullptr;
    uintptr_t fenster = 0;
    PfadAbbilder abbilder = nullptr;
    void* abbilderKontext = nullptr;
};
std::optional<int16_t> rufeAuf(void* prozedurAdresse, Aufrufform form, Aufrufumgebung& umgebung);

} // namespace installer
