#include "install/befehle/bibliotheken/bibliotheken.h"

#include "install/skript/zeilen.h"

#include <QFile>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>

namespace installer {
namespace {

constexpr const char* kFormNamen[] = {"PROC",     "PROCCHAR", "FUNC",     "FUNCCHAR",
                                      "PROCDATA", "FUNCDATA", "PROCSELF", "FUNCSELF"};

// The data block as the installer owns it: the library sees only `block`,
// which comes first so that map_path finds the rest from the pointer it is
// given back.
struct EigenerBlock {
    zebinstall_data block{};
    std::array<char, ZEBINSTALL_TEXT_SIZE> quelle{};
    std::array<char, ZEBINSTALL_TEXT_SIZE> ziel{};
    std::array<char, ZEBINSTALL_TEXT_SIZE> vorgabe{};
    std::array<char, ZEBINSTALL_TEXT_SIZE> aktuellesZiel{};
    PfadAbbilder abbilder = nullptr;
    void* abbilderKontext = nullptr;
};
static_assert(offsetof(EigenerBlock, block) == 0);

void fuelle(std::array<char, ZEBINSTALL_TEXT_SIZE>& puffer, const QByteArray& text)
{
    puffer.fill(0);
    const auto n = std::min<qsizetype>(text.size(), ZEBINSTALL_TEXT_MAX);
    std::memcpy(puffer.data(), text.constData(), static_cast<size_t>(n));
}

// Up to the zero byte, at most 255 bytes: a library that dropped the zero
// cannot make the installer read past the buffer.
QByteArray lies(const char* puffer)
{
    return QByteArray(puffer, static_cast<qsizetype>(strnlen(puffer, ZEBINSTALL_TEXT_MAX)));
}

int bildePfad(const zebinstall_data* block, const char* dosPfad, char* aus, size_t groesse)
{
    if (!block || !dosPfad || !aus || groesse == 0)
        return -1;
    const auto* eigen = reinterpret_cast<const EigenerBlock*>(block);
    if (!eigen->abbilder)
        return -1;
    const auto pfad = eigen->abbilder(eigen->abbilderKontext, QByteArray(dosPfad));
    if (!pfad || static_cast<size_t>(pfad->size()) >= groesse)
        return -1;
    std::memcpy(aus, pfad->constData(), static_cast<size_t>(pfad->size()) + 1);
    return 0;
}

struct link_map* verknuepfung(void* handle)
{
    struct link_map* karte = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &karte) != 0)
        return nullptr;
    return karte;
}

} // namespace

std::optional<Aufrufform> leseAufrufform(const QString& gereinigt)
{
    if (qint32 zahl = 0; leseZahl(gereinigt, zahl)) {
        if (zahl < 0 || zahl > 7)
            return std::nullopt;
        return static_cast<Aufrufform>(zahl);
    }
    const QString gross = gereinigt.toUpper();
    for (int i = 0; i < 8; ++i)
        if (gross == QLatin1StringView(kFormNamen[i]))
            return static_cast<Aufrufform>(i);
    return std::nullopt;
}

bool istFunktion(Aufrufform form)
{
    switch (form) {
    case Aufrufform::Func:
    case Aufrufform::FuncChar:
    case Aufrufform::FuncData:
    case Aufrufform::FuncSelf:
        return true;
    default:
        return false;
    }
}

QByteArray prozedurSymbol(const QString& feld)
{
    if (qint32 zahl = 0; leseZahl(feld, zahl)) {
        if (zahl < 0)
            return {};
        return QByteArray(ZEBINSTALL_ORDINAL_PREFIX) + QByteArray::number(zahl);
    }
    return feld.toLatin1();
}

void Parametertext::setze(const QByteArray& text)
{
    m_puffer.fill(0);
    const auto n = std::min<qsizetype>(text.size(), ZEBINSTALL_TEXT_MAX);
    std::memcpy(m_puffer.data(), text.constData(), static_cast<size_t>(n));
}

QByteArray Parametertext::text() const
{
    return lies(m_puffer.data());
}

bool Bibliotheken::lade(const QString& name, const QString& hostPfad, QString* fehler)
{
    // Always a path with a slash, so the loader never searches its own
    // library path: only code on the mapped drives is ever loaded.
    if (!hostPfad.startsWith(u'/')) {
        if (fehler)
            *fehler = QStringLiteral("not an absolute path: %1").arg(hostPfad);
        return false;
    }
    dlerror();
    void* handle = dlopen(QFile::encodeName(hostPfad).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (fehler) {
            const char* grund = dlerror();
            *fehler = QString::fromLocal8Bit(grund ? grund : "dlopen failed");
        }
        return false;
    }
    m_eintraege.push_back({handle, name});
    ++m_nutzung[handle];
    return true;
}

const Bibliotheken::Eintrag* Bibliotheken::suche(const QString& name) const
{
    for (const auto& e : m_eintraege)
        if (e.name == name)
            return &e;
    return nullptr;
}

bool Bibliotheken::gibFrei(const QString& name)
{
    const auto it =
        std::find_if(m_eintraege.begin(), m_eintraege.end(), [&](const Eintrag& e) { return e.name == name; });
    if (it == m_eintraege.end())
        return false;
    void* handle = it->handle;
    const int nutzungVorher = m_nutzung.value(handle, 0);
    schliesseEinmal(handle);
    if (nutzungVorher <= 1) {
        m_nutzung.remove(handle);
        // The library is gone: no entry may keep its handle, or a later
        // CALLDLL or the final free would use a closed handle.
        std::erase_if(m_eintraege, [&](const Eintrag& e) { return e.handle == handle; });
    } else {
        m_nutzung[handle] = nutzungVorher - 1;
    }
    return true;
}

void Bibliotheken::schliesseEinmal(void* handle)
{
    dlclose(handle);
}

void* Bibliotheken::prozedur(void* handle, const QByteArray& symbol)
{
    if (!handle || symbol.isEmpty())
        return nullptr;
    dlerror();
    void* adresse = dlsym(handle, symbol.constData());
    if (!adresse)
        return nullptr;
    // dlsym also finds what the library's dependencies define (libc's puts
    // under "PUTS" would do); a library's own exports alone are meant.
    Dl_info info{};
    struct link_map* karte = nullptr;
    if (dladdr1(adresse, &info, reinterpret_cast<void**>(&karte), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    if (karte != verknuepfung(handle))
        return nullptr;
    return adresse;
}

std::optional<int16_t> rufeAuf(void* prozedurAdresse, Aufrufform form, Aufrufumgebung& umgebung)
{
    char* param = umgebung.parameter ? umgebung.parameter->puffer() : nullptr;
    std::optional<int16_t> ergebnis;
    EigenerBlock eigen;
    const bool mitDaten = form == Aufrufform::ProcData || form == Aufrufform::FuncData;
    if (mitDaten) {
        auto& b = eigen.block;
        b.window = umgebung.fenster;
        b.instance = static_cast<uintptr_t>(getpid());
        b.self = umgebung.selbst;
        if (umgebung.texte) {
            fuelle(eigen.quelle, umgebung.texte->quelle);
            fuelle(eigen.ziel, umgebung.texte->ziel);
            fuelle(eigen.vorgabe, umgebung.texte->vorgabe);
            fuelle(eigen.aktuellesZiel, umgebung.texte->aktuellesZiel);
        }
        b.source_dir = eigen.quelle.data();
        b.destination_dir = eigen.ziel.data();
        b.default_dir = eigen.vorgabe.data();
        b.target_dir = eigen.aktuellesZiel.data();
        b.param_text = param;
        b.source_dir_max = b.destination_dir_max = b.default_dir_max = b.target_dir_max = b.param_text_max =
            ZEBINSTALL_TEXT_MAX;
        b.reserved = 0;
        b.map_path = &bildePfad;
        eigen.abbilder = umgebung.abbilder;
        eigen.abbilderKontext = umgebung.abbilderKontext;
    }

    const auto max = static_cast<uint16_t>(ZEBINSTALL_TEXT_MAX);
    switch (form) {
    case Aufrufform::Proc:
        reinterpret_cast<zebinstall_proc>(prozedurAdresse)();
        break;
    case Aufrufform::ProcChar:
        reinterpret_cast<zebinstall_procchar>(prozedurAdresse)(param, max);
        break;
    case Aufrufform::Func:
        ergebnis = reinterpret_cast<zebinstall_func>(prozedurAdresse)();
        break;
    case Aufrufform::FuncChar:
        ergebnis = reinterpret_cast<zebinstall_funcchar>(prozedurAdresse)(param, max);
        break;
    case Aufrufform::ProcData:
        reinterpret_cast<zebinstall_procdata>(prozedurAdresse)(&eigen.block);
        break;
    case Aufrufform::FuncData:
        ergebnis = reinterpret_cast<zebinstall_funcdata>(prozedurAdresse)(&eigen.block);
        break;
    case Aufrufform::ProcSelf:
        reinterpret_cast<zebinstall_procself>(prozedurAdresse)(umgebung.selbst);
        break;
    case Aufrufform::FuncSelf:
        ergebnis = reinterpret_cast<zebinstall_funcself>(prozedurAdresse)(umgebung.selbst);
        break;
    }

    if (umgebung.parameter)
        umgebung.parameter->schliesse();
    if (mitDaten && umgebung.texte) {
        umgebung.texte->quelle = lies(eigen.quelle.data());
        umgebung.texte->ziel = lies(eigen.ziel.data());
        umgebung.texte->vorgabe = lies(eigen.vorgabe.data());
        umgebung.texte->aktuellesZiel = lies(eigen.aktuellesZiel.data());
    }
    return ergebnis;
}

} // namespace installer
