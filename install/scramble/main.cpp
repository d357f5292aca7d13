// install-scramble: writes Install.dat from Install.inf with the scramble the
// installer reads, or (--unscramble) shows what an Install.dat holds.
#include "install/skript/skript.h"
#include "install/skript/verwuerfelung.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

// Returns the exit status 1, so main() can print the reason and leave in one statement; wrong
// usage exits with 2 instead.
int fehler(const char* text, const QString& datei)
{
    std::fprintf(stderr, "install-scramble: %s: %s\n", QFile::encodeName(datei).constData(), text);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool zurueck = argc == 4 && std::strcmp(argv[1], "--unscramble") == 0;
    if (argc != 3 && !zurueck) {
        std::fprintf(stderr, "usage: install-scramble Install.inf Install.dat\n"
                             "       install-scramble --unscramble Install.dat Install.inf\n");
        return 2;
    }
    // In both forms the input and the output are the last two arguments, so one pair of indexes
    // serves argc 3 and argc 4.
    const QString eingabe = QFile::decodeName(argv[argc - 2]);
    const QString ausgabe = QFile::decodeName(argv[argc - 1]);
    QFile ein(eingabe);
    if (!ein.open(QIODevice::ReadOnly))
        return fehler("cannot be read", eingabe);
    const QByteArray bytes = ein.readAll();

    QByteArray ergebnis;
    if (zurueck) {
        // zerlegeDat() drops what stands behind the last CR and cuts lines at 254 bytes, so the
        // output shows the lines as leseSkript() would see them.
        for (const QString& zeile : installer::zerlegeDat(installer::entwuerfele(bytes)))
            ergebnis += installer::nachWindows1252(zeile) + "\r\n";
    } else {
        // Install.dat lines end in CR alone; a line feed would belong to the
        // next line.
        QByteArray klartext;
        for (const QString& zeile : installer::zerlegeInf(bytes))
            klartext += installer::nachWindows1252(zeile) + '\r';
        ergebnis = installer::verwuerfele(klartext);
        // leseSkript() takes at most 65535 bytes of Install.dat. Checking before the output is
        // opened leaves an existing file untouched.
        if (ergebnis.size() >= 64 * 1024)
            return fehler("the script is too long for Install.dat (64 KB)", eingabe);
    }
    QFile aus(ausgabe);
    // QFile buffers writes; without flush() a full disk could go unnoticed and the program would
    // still return 0.
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Truncate) || aus.write(ergebnis) != ergebnis.size() || !aus.flush())
        return fehler("cannot be written", ausgabe);
    return 0;
}
