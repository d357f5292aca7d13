// Names of compressed and expanded files. The stored character is a
// Windows-1252 byte; our names are UTF-8, so it is converted both ways.

#include "install/szdd/szdd.h"

#include <cstring>
#include <iconv.h>

namespace szdd {
namespace {

// One character through iconv; the empty text where it has no counterpart.
std::string wandle(const char* nach, const char* von, const std::string& zeichen)
{
    iconv_t cd = ::iconv_open(nach, von);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // A copy, because iconv wants a pointer to non-const input.
    std::string ein = zeichen;
    char aus[8] = {};
    char* einZeiger = ein.data();
    char* ausZeiger = aus;
    std::size_t einRest = ein.size();
    std::size_t ausRest = sizeof aus;
    const std::size_t r = ::iconv(cd, &einZeiger, &einRest, &ausZeiger, &ausRest);
    ::iconv_close(cd);
    if (r == std::size_t(-1) || einRest != 0)
        return {};
    // What was produced is the buffer less its unused rest: byte E4 becomes C3 A4, leaving 6 of 8
    // and a text of length 2.
    return std::string(aus, sizeof aus - ausRest);
}

// The test against 0x20 also keeps out 0, which strchr would find as the terminator of its list.
bool erlaubtImNamen(unsigned char c)
{
    return c >= 0x20 && c != 0x7F && std::strchr("/\\:*?\"<>|", c) == nullptr;
}

// ASCII only and independent of the locale, unlike islower.
bool istKlein(char c)
{
    return c >= 'a' && c <= 'z';
}
bool istGross(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Equals the path's size when it ends in a separator; the callers below use that to detect a
// missing name.
std::size_t anfangDesNamens(const std::string& pfad)
{
    const auto schnitt = pfad.find_last_of("/\\");
    return schnitt == std::string::npos ? 0 : schnitt + 1;
}

// Start of the last UTF-8 character.
std::size_t letztesZeichen(const std::string& s)
{
    // s must not be empty, or the index wraps. Continuation bytes are stepped over: for 61 C3 A4
    // the result is 1.
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

} // namespace

// Puts the stored character in place of the final underscore, in the case of the name: "setup.ex_"
// with 'E' gives "setup.exe". Without a usable character the underscore is just dropped.
std::string expandierterName(const std::string& gepackterName, unsigned char fehlendesZeichen)
{
    if (gepackterName.empty() || gepackterName.back() != '_')
        return gepackterName;
    std::string ergebnis = gepackterName.substr(0, gepackterName.size() - 1);
    const std::size_t name = anfangDesNamens(ergebnis);
    if (fehlendesZeichen != 0 && erlaubtImNamen(fehlendesZeichen)) {
        std::string zeichen = wandle("UTF-8", "WINDOWS-1252", std::string(1, char(fehlendesZeichen)));
        if (zeichen.size() == 1) {
            bool klein = false, gross = false;
            // Looks at the file name only, not its directories. Names with mixed case or without
            // letters keep the character as stored.
            for (std::size_t i = name; i < ergebnis.size(); ++i) {
                klein = klein || istKlein(ergebnis[i]);
                gross = gross || istGross(ergebnis[i]);
            }
            if (klein && !gross && istGross(zeichen[0]))
                zeichen[0] = char(zeichen[0] - 'A' + 'a');
            else if (gross && !klein && istKlein(zeichen[0]))
                zeichen[0] = char(zeichen[0] - 'a' + 'A');
        }
        ergebnis += zeichen;
    }
    // What is left would name a directory or nothing, as "._" without a stored character would;
    // the empty text reports that.
    const std::string rest = ergebnis.substr(name);
    if (rest.empty() || rest == "." || rest == "..")
        return {};
    return ergebnis;
}

std::string expandierterName(const std::string& gepacktPfad)
{
    const Pruefung p = pruefe(gepacktPfad);
    if (p.art != Art::Gepackt)
        return gepacktPfad;
    return expandierterName(gepacktPfad, p.kopf.fehlendesZeichen);
}

// Replaces the last character, not the last byte, so no half of a UTF-8 sequence stays before the
// underscore.
std::string gepackterName(const std::string& name)
{
    if (name.empty() || anfangDesNamens(name) == name.size())
        return {};
    return name.substr(0, letztesZeichen(name)) + '_';
}

// Returns 0 where Windows-1252 has no such character; expandierterName then appends nothing.
unsigned char fehlendesZeichenFuer(const std::string& name)
{
    if (name.empty() || anfangDesNamens(name) == name.size())
        return 0;
    const std::string zeichen = wandle("WINDOWS-1252", "UTF-8", name.substr(letztesZeichen(name)));
    if (zeichen.size() != 1 || !erlaubtImNamen(static_cast<unsigned char>(zeichen[0])))
        return 0;
    return static_cast<unsigned char>(zeichen[0]);
}

} // namespace szdd
