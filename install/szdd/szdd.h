#pragma once
// SZDD files, the LZ-compressed form of a medium's files (names ending in "_"):
// expansion through libmspack with the LZ service's error numbers, the expanded
// name from the header, and a compressor of our own. Works on Linux paths only
// (mapping DOS paths is the caller's job); asks no questions and shows nothing.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace szdd {

// The LZ service's error numbers, as the installer reports them.
enum class Fehlernummer : int {
    Keiner = 0,
    QuelleOeffnen = 2,      // the compressed file cannot be opened
    ZielAnlegen = 3,        // the expanded file cannot be created
    FalscherWert = 6,       // a call with a bad argument
    KeinSpeicher = 7,       // memory cannot be allocated
    Lesefehler = 9,         // read error, or a body of another length than its header records
    UnbekanntesFormat = 10, // bad header or compression method not supported
    Schreibfehler = 11,     // the expanded file cannot be written
};

// What the header of an SZDD file records.
struct Kopf {
    unsigned char fehlendesZeichen = 0; // the name's replaced last byte (Windows-1252); 0: none stored
    std::uint32_t laenge = 0;           // bytes once expanded
};

enum class Art {
    Gepackt,      // carries the SZDD signature; kopf is valid
    NichtGepackt, // readable, but no SZDD signature: leave it as it is
    Unlesbar,     // cannot be opened or read; fehler says which
};

struct Pruefung {
    Art art = Art::Unlesbar;
    Kopf kopf;
    Fehlernummer fehler = Fehlernummer::Keiner;
};

// Reads the first bytes of a file only.
Pruefung pruefe(const std::string& pfad);
bool istGepackt(const std::string& pfad);

// The expanded name for a compressed name (DOS or Linux spelling; only the
// final character changes): a final "_" becomes the stored character, or is
// dropped where none is stored. A stored letter takes the case of the name's
// letters where those are all of one case. A stored byte that no file name may
// hold ('/', '\\', control characters, ...) counts as none. A name that does
// not end in "_" stays as it is. The empty text where no usable name results
// (such as "_" alone).
std::string expandierterName(const std::string& gepackterName, unsigned char fehlendesZeichen);
// The same for a file on disk, from its header; a file that is not compressed
// (or cannot be read) keeps its own name.
std::string expandierterName(const std::string& gepacktPfad);

enum class Ausgang {
    Expandiert,
    NichtGepackt, // no SZDD signature: nothing was written, nothing removed
    Fehlgeschlagen,
};

struct Expansion {
    Ausgang ausgang = Ausgang::Fehlgeschlagen;
    Fehlernummer fehler = Fehlernummer::Keiner; // set where ausgang is Fehlgeschlagen
};

// Expands quelle into ziel (creating or replacing it; never a folder). The data
// go to a temporary file beside ziel that is renamed onto it on success only, so
// a failure never leaves a partial ziel. A body that expands to more or fewer
// bytes than its header records is Lesefehler. ziel gets mode 0666 less the
// umask, plus the execute bits where it starts with an ELF header or "#!". An
// existing ziel the caller may not write is ZielAnlegen. quelle is never
// changed or removed; ziel may equal quelle.
Expansion expandiere(const std::string& quelle, const std::string& ziel);

// libmspack's error code (MSPACK_ERR_...) as the LZ service's number; beimZiel
// tells an open failure of the expanded file from one of the compressed file.
Fehlernummer fehlernummerFuer(int mspackFehler, bool beimZiel);

// ---- the compressor ----

// The name a compressed file gets: the final character replaced by "_"
// (a UTF-8 character counts as one).
std::string gepackterName(const std::string& name);
// The byte to store for a name: its final character in Windows-1252, or 0
// where it has none there.
unsigned char fehlendesZeichenFuer(const std::string& name);

// LZSS as the SZDD format defines it (4096-byte window filled with blanks,
// starting at 4096 - 16; flag bytes; 12-bit positions, lengths 3..18), with
// hash chains. At most 2^31 - 1 input bytes.
std::vector<std::uint8_t> packe(std::span<const std::uint8_t> daten, unsigned char fehlendesZeichen);

// Packs the file quelle into ziel through a temporary file beside ziel, renamed
// on success. Returns 0 or the errno of the failing step (EFBIG for an input
// beyond 2^31 - 1 bytes, EINVAL where ziel and quelle are the same file).
int packe(const std::string& quelle, const std::string& ziel, unsigned char fehlendesZeichen);

} // namespace szdd
