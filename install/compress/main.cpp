// install-compress IN [OUT]: packs IN as an SZDD file. Without OUT the packed
// file lies beside IN, named with its last character replaced by "_", and that
// character is stored in the header for the expansion to restore.

#include "install/szdd/szdd.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int gebrauch()
{
    std::fprintf(stderr, "usage: install-compress IN [OUT]\n"
                         "Packs IN as an SZDD file. OUT defaults to IN with its last character\n"
                         "replaced by \"_\"; the replaced character is kept in the header.\n");
    return 2;
}

std::string nameVon(const std::string& pfad)
{
    const auto schnitt = pfad.rfind('/');
    return schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || argv[1][0] == '\0' || (argc == 3 && argv[2][0] == '\0'))
        return gebrauch();
    if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) {
        gebrauch();
        return 0;
    }
    const std::string ein = argv[1];
    const std::string name = nameVon(ein);
    if (name.empty() || name == "." || name == "..") {
        std::fprintf(stderr, "install-compress: %s: not a file name\n", ein.c_str());
        return 1;
    }
    // The stored character is the one the default name replaces, also where
    // OUT is given: the expansion then restores IN's name.
    const unsigned char zeichen = szdd::fehlendesZeichenFuer(name);
    const std::string aus = argc == 3 ? std::string(argv[2]) : szdd::gepackterName(ein);
    if (argc == 2 && aus == ein) {
        std::fprintf(stderr, "install-compress: %s already ends in \"_\"; give OUT\n", ein.c_str());
        return 1;
    }
    if (const int fehler = szdd::packe(ein, aus, zeichen); fehler != 0) {
        std::fprintf(stderr, "install-compress: %s -> %s: %s\n", ein.c_str(), aus.c_str(), std::strerror(fehler));
        return 1;
    }
    return 0;
}
