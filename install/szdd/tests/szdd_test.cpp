// SZDD files: our packer's output against two independent expanders
// (libmspack with its own file layer, and msexpand), and our expansion path
// with its error numbers, its refusals and the names it gives.

#include "install/szdd/szdd.h"
#include "platform/tests/testsupport.h"

#include <gtest/gtest.h>
#include <mspack.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using szdd::Art;
using szdd::Ausgang;
using szdd::Fehlernummer;

// POSIX leaves it to the program to declare this variable; starte passes it to posix_spawn so that
// the child gets this process's environment.
extern char** environ;

namespace {

// Each object owns one fresh folder under the system's temporary folder and removes it with
// everything in it. Tests that loop over cases build one per case, so a file left behind by one
// case cannot hide in the next.
class TempOrdner {
public:
    TempOrdner()
    {
        // mkdtemp writes the real name over the six X in place, so muster has to be a writable
        // string and names the folder only after the call.
        std::string muster = (fs::temp_directory_path() / "szddtest-XXXXXX").string();
        if (!::mkdtemp(muster.data()))
            std::abort();
        m_pfad = muster;
        // mkdtemp creates the folder with mode 0700. Left like that, the unprivileged cases would
        // already fail on reaching the source and give QuelleOeffnen where ZielAnlegen is
        // expected.
        fs::permissions(m_pfad, fs::perms::all); // reachable as "nobody" too
    }
    ~TempOrdner()
    {
        // The overload with an error code reports failures without throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(m_pfad, ec);
    }
    std::string operator/(const std::string& name) const { return (m_pfad / name).string(); }
    // Names directly in the folder, without their paths and without looking into subfolders.
    // Compared before and after a call, the list also shows a temporary file left behind.
    std::vector<std::string> inhalt() const
    {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(m_pfad))
            namen.push_back(e.path().filename().string());
        // A directory iterator gives no fixed order. Sorting is by byte value, so lists written
        // out in the tests must follow it: "A.TXT" comes before "A.TX_" because 'T' (0x54) is less
        // than '_' (0x5F).
        std::sort(namen.begin(), namen.end());
        return namen;
    }

private:
    fs::path m_pfad;
};

// ASSERT_TRUE returns from this function only, which is why it is void; after a failure here the
// calling test is marked failed but still runs on.
void schreibe(const std::string& pfad, const Bytes& daten)
{
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(daten.data()), std::streamsize(daten.size()));
    ASSERT_TRUE(f.good()) << pfad;
}

// A file that cannot be opened comes back as empty Bytes, just like an empty file; whether it
// exists has to be checked by other means.
Bytes lies(const std::string& pfad)
{
    std::ifstream f(pfad, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

Bytes text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}
// A literal with NUL bytes in it, all of it.
template <std::size_t N> Bytes roh(const char (&s)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps the written bytes alone. text() would
    // stop at the first NUL inside the literal, since its std::string is built from a plain
    // pointer.
    return Bytes(s, s + N - 1);
}

// Runs a program with argv (no shell); stdin and stdout optionally from/to files.
int starte(const std::vector<std::string>& argv, const std::string& ein = {}, const std::string& aus = {})
{
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    if (!ein.empty())
        posix_spawn_file_actions_addopen(&aktionen, 0, ein.c_str(), O_RDONLY, 0);
    if (!aus.empty())
        posix_spawn_file_actions_addopen(&aktionen, 1, aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pointers lead into argv's own strings, which therefore have to live until the spawn is
    // done. The cast only satisfies posix_spawn's signature, and the closing null pointer marks
    // the end of the list.
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, and takes args[0] as a path
    // without searching PATH.
    const int r = posix_spawn(&pid, args[0], &aktionen, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (r != 0)
        return -1;
    int status = 0;
    // A signal may interrupt the wait; giving up then would lose the exit status and leave the
    // child unreaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit status lies in 0..255, so -1 cannot be mistaken for one: it means that the program
    // did not start, could not be waited for or was ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// libmspack with its own stdio file layer: independent of our file code.
int mitLibmspack(const std::string& ein, const std::string& aus)
{
    msszdd_decompressor* d = mspack_create_szdd_decompressor(nullptr);
    const int e = d->decompress(d, ein.c_str(), aus.c_str());
    mspack_destroy_szdd_decompressor(d);
    return e;
}

// The C++ standard prescribes the number sequence of mt19937 for a given seed, so the same n and
// saat give the same bytes on every run. The cast keeps the low eight bits of each number.
Bytes zufall(std::size_t n, unsigned saat)
{
    std::mt19937 gen(saat);
    Bytes b(n);
    for (auto& c : b)
        c = std::uint8_t(gen());
    return b;
}

// muster must not be empty, as its length is the divisor. With "abcdefg" byte 7 is 'a' again, so
// from there on everything repeats at distance 7.
Bytes wiederholt(const std::string& muster, std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = std::uint8_t(muster[i % muster.size()]);
    return b;
}

// Words drawn at random: matches at every distance, longer than the window.
Bytes woerter(std::size_t n, unsigned saat)
{
    static const char* const liste[] = {"Pause ", "Lockerhand ", "Bildschirm ", "Übung ", "Minuten ",
                                        "\r\n",   "Schulter ",   "die ",        "und ",   "Augen "};
    std::mt19937 gen(saat);
    Bytes b;
    while (b.size() < n) {
        const std::string w = liste[gen() % std::size(liste)];
        b.insert(b.end(), w.begin(), w.end());
    }
    // The loop stops at or past n bytes, so the last word may be cut, even inside the two UTF-8
    // bytes of "Ü". That is harmless here, because the data are only compared as bytes.
    b.resize(n);
    return b;
}

// Long runs of one byte between stretches of noise, like a program file.
Bytes mitLaeufen(std::size_t n, unsigned saat)
{
    std::mt19937 gen(saat);
    Bytes b;
    // One pass adds 0 to 299 bytes of noise and a run of 0 to 4999 equal bytes, on average about
    // 150 to 2500. Most of the result is therefore runs, which is what lets the packed size stay
    // under 0.3 of the input.
    while (b.size() < n) {
        const Bytes rauschen = zufall(gen() % 300, unsigned(gen()));
        b.insert(b.end(), rauschen.begin(), rauschen.end());
        b.insert(b.end(), gen() % 5000, std::uint8_t(gen() % 3 == 0 ? 0xFF : 0x00));
    }
    b.resize(n);
    return b;
}

Bytes alleWerte(std::size_t wiederholungen)
{
    Bytes b;
    // The inner counter is an int because an eight-bit one would never reach 256. From the second
    // round on, every byte repeats the one 256 places back, well within the 4096-byte window.
    for (std::size_t r = 0; r < wiederholungen; ++r)
        for (int i = 0; i < 256; ++i)
            b.push_back(std::uint8_t(i));
    return b;
}

struct Korpus {
    const char* name;
    Bytes daten;
    // The limits follow from the format. Eight longest matches take 17 bytes (one flag byte, eight
    // pairs) for 144 bytes of input, a share of 0.118, so 0.13 leaves a little room. Eight
    // literals take nine bytes, 1.125, hence 1.15 for noise. A single byte needs 14 header bytes,
    // a flag byte and a literal, 16 in all, so a share says nothing there.
    double hoechstensAnteil; // packed size / input size, header included; 0: not checked
};

std::vector<Korpus> korpus()
{
    return {
        {"empty", {}, 0},
        {"one byte", text("x"), 0},
        {"one blank", text(" "), 0},
        {"all blanks, matched against the initial window", Bytes(20000, ' '), 0.13},
        {"blanks then text: matches reach into the initial fill",
         [] {
             Bytes b(5000, ' ');
             const Bytes w = woerter(3000, 7);
             b.insert(b.end(), w.begin(), w.end());
             return b;
         }(),
         0.5},
        {"random", zufall(100000, 1), 1.15},
        {"repetitive", wiederholt("abcdefg", 50000), 0.13},
        {"a run of one byte", Bytes(70000, 0x00), 0.13},
        {"text well past the window size", woerter(200000, 2), 0.5},
        {"binary with long runs", mitLaeufen(300000, 3), 0.3},
        {"every byte value", alleWerte(40), 0.2},
        {"lengths around the match limit",
         [] {
             // Each block of l random bytes is followed by its own copy, so lengths 1 to 39 can be
             // matched at distance l. 1 and 2 are too short for a match, 3 to 18 fit one, 19
             // leaves a single byte over, and 39 splits into 18 + 18 + 3.
             Bytes b;
             for (std::size_t l = 1; l < 40; ++l) {
                 const Bytes r = zufall(l, unsigned(l));
                 b.insert(b.end(), r.begin(), r.end());
                 b.insert(b.end(), r.begin(), r.end());
             }
             return b;
         }(),
         0},
        {"more than one read buffer", mitLaeufen(1024 * 1024 + 300000, 4), 0.3},
    };
}

// googletest builds a new fixture for each test, so the folder is shared only by the corpus
// entries within one test. Their files are overwritten in turn, and from the second entry on
// expandiere also replaces an existing DATEN.TXT.
class SzddKorpus : public ::testing::Test {
protected:
    TempOrdner m_ordner;
};

TEST_F(SzddKorpus, OurPackedFilesExpandByteIdenticallyThroughLibmspackMsexpandAndOurPath)
{
    for (const Korpus& k : korpus()) {
        SCOPED_TRACE(k.name);
        const Bytes gepackt = szdd::packe(k.daten, 'T');
        // 14 bytes is the bare header: eight of signature, the method, the stored character and
        // four of length. The empty input has to produce at least that.
        ASSERT_GE(gepackt.size(), 14u);
        if (k.hoechstensAnteil > 0) {
            EXPECT_LE(double(gepackt.size()), k.hoechstensAnteil * double(k.daten.size()))
                << gepackt.size() << " of " << k.daten.size();
        }

        const std::string datei = m_ordner / "DATEN.TX_";
        schreibe(datei, gepackt);
        // A failure has to end the test here, because the output files of the previous entry are
        // still in the folder and would be compared in place of the missing ones.
        ASSERT_EQ(mitLibmspack(datei, m_ordner / "libmspack.out"), MSPACK_ERR_OK);
        EXPECT_EQ(lies(m_ordner / "libmspack.out"), k.daten);

        // This expander reads the packed data from stdin and writes to stdout, so both files are
        // given as redirections and not as arguments.
        ASSERT_EQ(starte({ZEB_MSEXPAND}, datei, m_ordner / "msexpand.out"), 0);
        EXPECT_EQ(lies(m_ordner / "msexpand.out"), k.daten);

        const auto e = szdd::expandiere(datei, m_ordner / "DATEN.TXT");
        ASSERT_EQ(e.ausgang, Ausgang::Expandiert) << int(e.fehler);
        EXPECT_EQ(lies(m_ordner / "DATEN.TXT"), k.daten);
        EXPECT_EQ(lies(datei), gepackt) << "the compressed file stays";

        // The file packer streams through a buffer; it must write the same.
        schreibe(m_ordner / "quelle", k.daten);
        ASSERT_EQ(szdd::packe(m_ordner / "quelle", m_ordner / "gepackt", 'T'), 0);
        EXPECT_EQ(lies(m_ordner / "gepackt"), gepackt);
    }
}

TEST_F(SzddKorpus, HeaderRecordsTheStoredCharacterAndTheLength)
{
    schreibe(m_ordner / "SETUP.EX_", szdd::packe(woerter(12345, 5), 'E'));
    const szdd::Pruefung p = szdd::pruefe(m_ordner / "SETUP.EX_");
    ASSERT_EQ(p.art, Art::Gepackt);
    EXPECT_EQ(p.kopf.fehlendesZeichen, 'E');
    EXPECT_EQ(p.kopf.laenge, 12345u);
    EXPECT_EQ(szdd::expandierterName(m_ordner / "SETUP.EX_"), m_ordner / "SETUP.EXE");
}

// ---- refusals: a cut body, no signature ----

class SzddExpansion : public ::testing::Test {
protected:
    TempOrdner m_ordner;
};

TEST_F(SzddExpansion, BodyShorterThanItsHeaderRecordsIsReadErrorAndLeavesNoTarget)
{
    // The cases cut one valid file at different places. At 11 bytes the signature is whole, so the
    // file counts as packed, but only the first of the four length bytes is there; that must be
    // Lesefehler and not NichtGepackt.
    const Bytes daten = mitLaeufen(40000, 9);
    const Bytes ganz = szdd::packe(daten, 'E');
    const struct {
        const char* name;
        std::size_t laenge;
        bool altesZielDa;
    } faelle[] = {
        {"header only", 14, false},
        {"cut in the middle", ganz.size() / 2, false},
        {"last byte missing", ganz.size() - 1, false},
        {"signature and part of the header", 11, false},
        {"cut, replacing an existing target", ganz.size() / 3, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner ordner;
        schreibe(ordner / "PROG.EX_", Bytes(ganz.begin(), ganz.begin() + std::ptrdiff_t(f.laenge)));
        if (f.altesZielDa)
            schreibe(ordner / "PROG.EXE", text("alt"));
        // Taken after the source and any old target are in place, so an equal list afterwards
        // means that nothing was added and nothing lost.
        const auto vorher = ordner.inhalt();
        const auto e = szdd::expandiere(ordner / "PROG.EX_", ordner / "PROG.EXE");
        EXPECT_EQ(e.ausgang, Ausgang::Fehlgeschlagen);
        EXPECT_EQ(e.fehler, Fehlernummer::Lesefehler);
        EXPECT_EQ(ordner.inhalt(), vorher) << "no target, no temporary file";
        if (f.altesZielDa) {
            EXPECT_EQ(lies(ordner / "PROG.EXE"), text("alt"));
        }
        // The reference decoder takes the cut file for a shorter one: the mend is ours.
        if (f.laenge >= 14 && !f.altesZielDa) {
            // libmspack needs all 14 header bytes to begin, which leaves out the 11-byte case. It
            // writes "ref" into the folder, so this has to come after the comparison with vorher.
            EXPECT_EQ(mitLibmspack(ordner / "PROG.EX_", ordner / "ref"), MSPACK_ERR_OK);
        }
    }
}

TEST_F(SzddExpansion, BodyLongerThanItsHeaderRecordsIsReadErrorAndLeavesNoTarget)
{
    // A header that records fewer bytes than the body expands to (a file
    // spliced or grown after it was packed): not the file the header names.
    const Bytes daten = mitLaeufen(40000, 9);
    Bytes gepackt = szdd::packe(daten, 'E');
    // The length sits in bytes 10 to 13, lowest byte first. 40000 - 100 = 39900 is 0x9BDC, so the
    // loop stores DC 9B 00 00 and leaves the body as it was.
    const std::uint32_t kuerzer = std::uint32_t(daten.size() - 100);
    for (int i = 0; i < 4; ++i)
        gepackt[10 + std::size_t(i)] = std::uint8_t(kuerzer >> (8 * i));
    schreibe(m_ordner / "PROG.EX_", gepackt);
    const auto vorher = m_ordner.inhalt();
    const auto e = szdd::expandiere(m_ordner / "PROG.EX_", m_ordner / "PROG.EXE");
    EXPECT_EQ(e.ausgang, Ausgang::Fehlgeschlagen);
    EXPECT_EQ(e.fehler, Fehlernummer::Lesefehler);
    EXPECT_EQ(m_ordner.inhalt(), vorher) << "no target, no temporary file";
}

TEST_F(SzddExpansion, FileWithoutSignatureStaysAsItIs)
{
    // The last case differs from the SZDD signature only in its final byte, 0x34 for 0x33, and
    // goes on like a proper header. Its literal is split there because the hex escape would
    // otherwise take the following "A" as another digit.
    const struct {
        const char* name;
        Bytes daten;
    } faelle[] = {
        {"plain text", text("[Install]\r\nCopy=ZEB.EXE\r\n")},
        {"empty", {}},
        {"three bytes of the signature", text("SZD")},
        {"signature with one byte wrong", roh("SZDD\x88\xF0\x27\x34"
                                              "A\0\4\0\0\0abcd")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner ordner;
        const std::string datei = ordner / "LIESMICH.TX_";
        schreibe(datei, f.daten);
        const auto vorher = ordner.inhalt();
        EXPECT_EQ(szdd::pruefe(datei).art, Art::NichtGepackt);
        // The name ends in "_", which the form taking a stored character would replace or drop;
        // the form reading the file must first see that there is no signature.
        EXPECT_EQ(szdd::expandierterName(datei), datei) << "a plain file keeps its own name";
        const auto e = szdd::expandiere(datei, ordner / "LIESMICH.TXT");
        EXPECT_EQ(e.ausgang, Ausgang::NichtGepackt);
        EXPECT_EQ(e.fehler, Fehlernummer::Keiner);
        EXPECT_EQ(ordner.inhalt(), vorher);
        EXPECT_EQ(lies(datei), f.daten);
        // Expanding onto itself, as a name lookup would suggest, changes nothing either.
        EXPECT_EQ(szdd::expandiere(datei, datei).ausgang, Ausgang::NichtGepackt);
        EXPECT_EQ(lies(datei), f.daten);
    }
}

TEST_F(SzddExpansion, QBasicVariantExpandsAndStoresNoCharacter)
{
    // Written by hand: literals only, so the variant's own window start does not matter.
    const Bytes daten = text("QBASIC-Variante, nur Literale.");
    // This variant's header is 12 bytes: eight of signature, then directly the length, with no
    // method byte and no stored character. That is why the Pruefung below must report 0 for the
    // character.
    Bytes datei = roh("SZ \x88\xF0\x27\x33\xD1");
    for (int i = 0; i < 4; ++i)
        datei.push_back(std::uint8_t(daten.size() >> (8 * i)));
    // A flag byte of 0xFF marks the next eight items as literals. The 30 bytes of text need four
    // of them, before bytes 0, 8, 16 and 24; the last covers only six literals, and the expansion
    // must accept the data ending there.
    for (std::size_t i = 0; i < daten.size(); ++i) {
        if (i % 8 == 0)
            datei.push_back(0xFF);
        datei.push_back(daten[i]);
    }
    schreibe(m_ordner / "QB.BA_", datei);
    const szdd::Pruefung p = szdd::pruefe(m_ordner / "QB.BA_");
    ASSERT_EQ(p.art, Art::Gepackt);
    EXPECT_EQ(p.kopf.fehlendesZeichen, 0);
    EXPECT_EQ(p.kopf.laenge, daten.size());
    EXPECT_EQ(szdd::expandierterName(m_ordner / "QB.BA_"), m_ordner / "QB.BA");
    ASSERT_EQ(szdd::expandiere(m_ordner / "QB.BA_", m_ordner / "QB.BA").ausgang, Ausgang::Expandiert);
    EXPECT_EQ(lies(m_ordner / "QB.BA"), daten);
}

TEST_F(SzddExpansion, ReplacesAnExistingTargetAndMayExpandOntoItsSource)
{
    const Bytes daten = woerter(5000, 11);
    schreibe(m_ordner / "A.TX_", szdd::packe(daten, 'T'));
    schreibe(m_ordner / "A.TXT", text("alter Inhalt, länger als nötig"));
    ASSERT_EQ(szdd::expandiere(m_ordner / "A.TX_", m_ordner / "A.TXT").ausgang, Ausgang::Expandiert);
    EXPECT_EQ(lies(m_ordner / "A.TXT"), daten);

    // Possible because the data go to a temporary file that replaces the name only at the end. It
    // has to be the last expansion in this test, since afterwards A.TX_ holds plain text.
    ASSERT_EQ(szdd::expandiere(m_ordner / "A.TX_", m_ordner / "A.TX_").ausgang, Ausgang::Expandiert);
    EXPECT_EQ(lies(m_ordner / "A.TX_"), daten);
    EXPECT_EQ(m_ordner.inhalt(), (std::vector<std::string>{"A.TXT", "A.TX_"}));
}

TEST_F(SzddExpansion, ExpandedProgramsGetExecuteBits)
{
    // The umask belongs to the whole process and decides the modes checked below, so it is fixed
    // for the test and put back at its end. With 022, 0666 becomes 0644, and 0777 with the execute
    // bits becomes 0755.
    const mode_t maske = ::umask(022);
    const struct {
        const char* name;
        Bytes daten;
        bool ausfuehrbar;
    } faelle[] = {
        {"ELF header",
         roh("\x7F"
             "ELF\2\1\1\0rest of a program"),
         true},
        {"script", text("#!/bin/sh\necho hallo\n"), true},
        {"text starting with #", text("# no script\n"), false},
        {"empty", {}, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner ordner;
        schreibe(ordner / "P_", szdd::packe(f.daten, 0));
        ASSERT_EQ(szdd::expandiere(ordner / "P_", ordner / "P").ausgang, Ausgang::Expandiert);
        struct stat st {};
        ASSERT_EQ(::stat((ordner / "P").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, f.ausfuehrbar ? 0755u : 0644u);
    }
    ::umask(maske);
}

// ---- error numbers ----

TEST(SzddFehlernummern, LibmspackCodesMapToTheLzNumbers)
{
    // In these rows beimZiel changes the result for MSPACK_ERR_OPEN alone; lack of memory is
    // listed with both values to show that the side makes no difference there.
    const struct {
        int mspack;
        bool beimZiel;
        Fehlernummer erwartet;
    } tabelle[] = {
        {MSPACK_ERR_OK, false, Fehlernummer::Keiner},
        {MSPACK_ERR_ARGS, false, Fehlernummer::FalscherWert},
        {MSPACK_ERR_OPEN, false, Fehlernummer::QuelleOeffnen},
        {MSPACK_ERR_OPEN, true, Fehlernummer::ZielAnlegen},
        {MSPACK_ERR_READ, false, Fehlernummer::Lesefehler},
        {MSPACK_ERR_SEEK, false, Fehlernummer::Lesefehler},
        {MSPACK_ERR_WRITE, true, Fehlernummer::Schreibfehler},
        {MSPACK_ERR_NOMEMORY, false, Fehlernummer::KeinSpeicher},
        {MSPACK_ERR_NOMEMORY, true, Fehlernummer::KeinSpeicher},
        {MSPACK_ERR_SIGNATURE, false, Fehlernummer::UnbekanntesFormat},
        {MSPACK_ERR_DATAFORMAT, false, Fehlernummer::UnbekanntesFormat},
        {MSPACK_ERR_DECRUNCH, false, Fehlernummer::UnbekanntesFormat},
    };
    for (const auto& z : tabelle) {
        SCOPED_TRACE(z.mspack);
        EXPECT_EQ(szdd::fehlernummerFuer(z.mspack, z.beimZiel), z.erwartet);
    }
    // The numbers themselves are what the installer shows.
    EXPECT_EQ(int(Fehlernummer::QuelleOeffnen), 2);
    EXPECT_EQ(int(Fehlernummer::ZielAnlegen), 3);
    EXPECT_EQ(int(Fehlernummer::KeinSpeicher), 7);
    EXPECT_EQ(int(Fehlernummer::Lesefehler), 9);
    EXPECT_EQ(int(Fehlernummer::UnbekanntesFormat), 10);
    EXPECT_EQ(int(Fehlernummer::Schreibfehler), 11);
}

TEST(SzddFehlernummern, RealFailuresGiveTheirNumbersAndLeaveNoTarget)
{
    const Bytes gut = szdd::packe(woerter(3000, 3), 'E');
    Bytes methodeB = gut;
    // Byte 8, right after the signature, names the compression method. The signature stays intact,
    // so the file still counts as packed and the refusal has to come from the method.
    methodeB[8] = 'B';
    // ORDNER.EX_ serves as source in one case and as target in another. On Linux a folder can be
    // opened for reading and fails only at the read, so QuelleOeffnen for it does not follow from
    // the open call alone.
    const struct {
        const char* name;
        std::string quelle; // relative to the folder
        std::string ziel;
        // Root passes over permission bits, so the cases that depend on them would not fail when
        // the tests run as root.
        bool unprivilegiert;
        Fehlernummer erwartet;
    } tabelle[] = {
        {"source missing", "FEHLT.EX_", "FEHLT.EXE", false, Fehlernummer::QuelleOeffnen},
        {"source is a folder", "ORDNER.EX_", "X.EXE", false, Fehlernummer::QuelleOeffnen},
        {"source unreadable", "GESPERRT.EX_", "X.EXE", true, Fehlernummer::QuelleOeffnen},
        {"target folder missing", "GUT.EX_", "NICHTDA/GUT.EXE", false, Fehlernummer::ZielAnlegen},
        {"target is a folder", "GUT.EX_", "ORDNER.EX_", false, Fehlernummer::ZielAnlegen},
        {"target folder read-only", "GUT.EX_", "NURLESEN/GUT.EXE", true, Fehlernummer::ZielAnlegen},
        {"target file read-only", "GUT.EX_", "FEST.EXE", true, Fehlernummer::ZielAnlegen},
        {"unknown method", "METHODE.EX_", "METHODE.EXE", false, Fehlernummer::UnbekanntesFormat},
    };
    for (const auto& z : tabelle) {
        SCOPED_TRACE(z.name);
        TempOrdner o;
        schreibe(o / "GUT.EX_", gut);
        schreibe(o / "METHODE.EX_", methodeB);
        schreibe(o / "GESPERRT.EX_", gut);
        fs::permissions(o / "GESPERRT.EX_", fs::perms::owner_write);
        fs::create_directory(o / "ORDNER.EX_");
        fs::create_directory(o / "NURLESEN");
        fs::permissions(o / "NURLESEN", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
        schreibe(o / "FEST.EXE", text("fest"));
        // The folder itself is writable for everyone, so a rename over this file would succeed
        // despite its mode. ZielAnlegen can only come from looking at the file's own permissions.
        fs::permissions(o / "FEST.EXE", fs::perms::owner_read | fs::perms::others_read);
        const auto vorher = o.inhalt();
        szdd::Expansion e;
        {
            // The optional creates the guard only for the cases that need it, and the block ends
            // it right after the call, so the checks and the removal of the folder run outside it.
            // e is declared before the block to outlast it.
            std::optional<testsupport::AsUnprivilegedUser> nobody;
            if (z.unprivilegiert)
                nobody.emplace();
            e = szdd::expandiere(o / z.quelle, o / z.ziel);
        }
        EXPECT_EQ(e.ausgang, Ausgang::Fehlgeschlagen);
        EXPECT_EQ(e.fehler, z.erwartet);
        EXPECT_EQ(o.inhalt(), vorher);
        // inhalt() does not look into subfolders, so a temporary file left beside the target in
        // NURLESEN would show only here.
        EXPECT_TRUE(fs::is_empty(o / "NURLESEN"));
        EXPECT_EQ(lies(o / "FEST.EXE"), text("fest"));
    }
}

TEST(SzddFehlernummern, WriteFailureIsWriteErrorAndLeavesNoTarget)
{
    TempOrdner o;
    // The packed file is written before the limit is set, so the limit meets the expansion alone,
    // whose 500000 bytes are five times what is allowed.
    schreibe(o / "GROSS.DA_", szdd::packe(mitLaeufen(500000, 8), 'T'));
    // A file size limit stands in for a full disk.
    const auto alterHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt{};
    ::getrlimit(RLIMIT_FSIZE, &alt);
    rlimit klein = alt;
    // Only the soft limit is lowered; with the hard limit untouched, the old value can be set
    // again without privileges. By default SIGXFSZ would end the process, but with it ignored the
    // write past the limit fails with EFBIG, which expandiere can report.
    klein.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
    const auto e = szdd::expandiere(o / "GROSS.DA_", o / "GROSS.DAT");
    ::setrlimit(RLIMIT_FSIZE, &alt);
    // Limit and handler are restored before the results are checked, because both apply to the
    // whole process, including whatever the test program writes itself.
    std::signal(SIGXFSZ, alterHandler);
    EXPECT_EQ(e.ausgang, Ausgang::Fehlgeschlagen);
    EXPECT_EQ(e.fehler, Fehlernummer::Schreibfehler);
    EXPECT_EQ(o.inhalt(), std::vector<std::string>{"GROSS.DA_"});
}

// ---- names ----

TEST(SzddNamen, ExpandedNameFromTheStoredCharacter)
{
    // "/medien/._" gives no name either way: dropping the "_" would leave "." and a stored '.'
    // would make "..", both of them folders. "Setup.Ex_" mixes cases, so the stored 'E' stays as
    // it is. 0xE4 stays a small "ä" even though the letters of DATEI.TX are all capitals.
    const struct {
        const char* gepackt;
        unsigned char zeichen;
        const char* erwartet;
    } tabelle[] = {
        {"SETUP.EX_", 'E', "SETUP.EXE"},
        {"C:\\ZEB\\LOHA.EX_", 'E', "C:\\ZEB\\LOHA.EXE"},
        {"/medien/a/setup.ex_", 'E', "/medien/a/setup.exe"},
        {"SETUP.EX_", 'e', "SETUP.EXE"},
        {"Setup.Ex_", 'E', "Setup.ExE"},
        {"DATEN.00_", '1', "DATEN.001"},
        {"README._", 0, "README."},
        {"ZEB.DL_", 0, "ZEB.DL"},
        {"ZEB.DLL", 'X', "ZEB.DLL"},
        {"_", 'A', "A"},
        {"_", 0, ""},
        {"C:\\ZEB\\_", 0, ""},
        {"/medien/._", 0, ""},
        {"/medien/._", '.', ""},
        {"A.EX_", '/', "A.EX"},
        {"A.EX_", '\\', "A.EX"},
        {"A.EX_", 0x01, "A.EX"},
        {"DATEI.TX_", 0xE4, "DATEI.TX\xC3\xA4"},     // "ä" in Windows-1252
        {"DATEI.TX_", 0x80, "DATEI.TX\xE2\x82\xAC"}, // the euro sign
        {"DATEI.TX_", 0x81, "DATEI.TX"},             // no character in Windows-1252
        {"", 'E', ""},
    };
    for (const auto& z : tabelle) {
        SCOPED_TRACE(z.gepackt);
        EXPECT_EQ(szdd::expandierterName(z.gepackt, z.zeichen), z.erwartet);
    }
}

TEST(SzddNamen, PackedNameAndStoredCharacterOfAName)
{
    // The euro sign is three bytes in UTF-8 but one character, so a single "_" replaces it, and
    // Windows-1252 has it at 0x80. A character without a place there is still replaced in the
    // name, but 0 is stored. "ordner/" has no final name part and gives the empty text.
    const struct {
        const char* name;
        const char* gepackt;
        unsigned char zeichen;
    } tabelle[] = {
        {"SETUP.EXE", "SETUP.EX_", 'E'},
        {"build/medium/zeb.hlp", "build/medium/zeb.hl_", 'p'},
        {"Übung.tä", "Übung.t_", 0xE4},
        {"preis.€", "preis._", 0x80},
        {"name.中", "name._", 0},
        {"ordner/", "", 0},
        {"", "", 0},
    };
    for (const auto& z : tabelle) {
        SCOPED_TRACE(z.name);
        EXPECT_EQ(szdd::gepackterName(z.name), z.gepackt);
        EXPECT_EQ(szdd::fehlendesZeichenFuer(z.name), z.zeichen);
    }
}

// ---- the file packer and the tool ----

TEST(SzddPacker, RefusesWhatItCannotPack)
{
    TempOrdner o;
    schreibe(o / "A.TXT", text("abc"));
    fs::create_directory(o / "ORDNER");
    EXPECT_EQ(szdd::packe(o / "FEHLT", o / "FEHLT_", 'T'), ENOENT);
    EXPECT_EQ(szdd::packe(o / "ORDNER", o / "ORDNE_", 'R'), EISDIR);
    // Unlike expandiere, the packer refuses equal paths, as the rename would put the packed form
    // in the place of the only original; the next line checks that the text is still there.
    EXPECT_EQ(szdd::packe(o / "A.TXT", o / "A.TXT", 'T'), EINVAL);
    EXPECT_EQ(lies(o / "A.TXT"), text("abc"));
    EXPECT_EQ(szdd::packe(o / "A.TXT", o / "NICHTDA/A.TX_", 'T'), ENOENT);
    // Checked once after all the calls, so it covers each of them: no target and no temporary file
    // may remain from any refusal.
    EXPECT_EQ(o.inhalt(), (std::vector<std::string>{"A.TXT", "ORDNER"}));
}

TEST(SzddWerkzeug, InstallCompressWritesFilesTheExpansionRestores)
{
    const Bytes daten = mitLaeufen(20000, 12);
    // Status 2 stands for a wrong number of arguments and 1 for an input that cannot be packed.
    // Where gepackt is nullptr the tool must leave the folder as it was.
    const struct {
        const char* name;
        std::vector<std::string> argumente; // after the program; relative names in the folder
        int status;
        const char* gepackt;   // the file expected, or nullptr
        const char* erweitert; // the name the header gives back
    } faelle[] = {
        {"default name", {"ZEB.EXE"}, 0, "ZEB.EX_", "ZEB.EXE"},
        {"output named", {"ZEB.EXE", "ANDERS.EX_"}, 0, "ANDERS.EX_", "ANDERS.EXE"},
        {"no arguments", {}, 2, nullptr, nullptr},
        {"too many arguments", {"ZEB.EXE", "A", "B"}, 2, nullptr, nullptr},
        {"input missing", {"FEHLT.EXE"}, 1, nullptr, nullptr},
        {"input already ends in _", {"SCHON.EX_"}, 1, nullptr, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner o;
        schreibe(o / "ZEB.EXE", daten);
        schreibe(o / "SCHON.EX_", text("unverändert"));
        std::vector<std::string> argv{ZEB_INSTALL_COMPRESS};
        for (const auto& a : f.argumente)
            argv.push_back(o / a);
        EXPECT_EQ(starte(argv, {}, "/dev/null"), f.status);
        EXPECT_EQ(lies(o / "SCHON.EX_"), text("unverändert"));
        if (!f.gepackt) {
            EXPECT_EQ(o.inhalt(), (std::vector<std::string>{"SCHON.EX_", "ZEB.EXE"}));
            continue;
        }
        const std::string gepackt = o / f.gepackt;
        // The last character comes from the header, which got it from the input's name: ZEB.EXE
        // packed as ANDERS.EX_ stores 'E' and so gives ANDERS.EXE.
        const std::string erweitert = szdd::expandierterName(gepackt);
        EXPECT_EQ(erweitert, o / f.erweitert);
        // In the default case the expansion goes back to this very name. Removing the input first
        // makes sure that the comparison reads newly written data and not the original.
        fs::remove(o / "ZEB.EXE");
        ASSERT_EQ(szdd::expandiere(gepackt, erweitert).ausgang, Ausgang::Expandiert);
        EXPECT_EQ(lies(erweitert), daten);
    }
}

} // namespace
