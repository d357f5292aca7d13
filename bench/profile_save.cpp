// Saving the settings into a large profile file: the program's 19 keys
// written into a file of 1 000 to 100 000 lines, once as new keys (each an
// inserted line) and once as keys already there (each a replaced value), in
// the same run. The replacing save is the reference: it reads, parses,
// writes and syncs the same file, so what the inserting save costs beyond it
// is the inserts. Figures only, never a test.

#include "platform/profile.h"
#include "platform/profiledocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The program's three sections at the top with one key each, then other
// sections of 99 keys and a blank line, up to the given number of lines.
QByteArray grosseDatei(int zeilen, bool mitDenSchluesseln)
{
    QByteArray text;
    int n = 0;
    for (const char* abschnitt : {"User", "Grenzen", "Intervalle"}) {
        text += QByteArray("[") + abschnitt + "]\nVorhanden=1\n";
        n += 2;
        if (mitDenSchluesseln) {
            for (int i = 0; i < 19; ++i, ++n)
                text += "Key" + QByteArray::number(i) + "=alt\n";
        }
        text += "\n";
        ++n;
    }
    for (int s = 0; n < zeilen; ++s) {
        text += "[Fremd" + QByteArray::number(s) + "]\n";
        ++n;
        for (int k = 0; k < 99 && n < zeilen; ++k, ++n)
            text += "Eintrag" + QByteArray::number(k) + "=Wert " + QByteArray::number(k) + "\n";
        if (n < zeilen) {
            text += "\n";
            ++n;
        }
    }
    return text;
}

std::vector<platform::ProfileEntry> einstellungen()
{
    std::vector<platform::ProfileEntry> entries;
    for (int i = 0; i < 19; ++i) {
        const char* abschnitt = i < 10 ? "User" : i < 16 ? "Grenzen" : "Intervalle";
        entries.push_back({abschnitt, QStringLiteral("Key%1").arg(i), QStringLiteral("neu")});
    }
    return entries;
}

// Median of several saves, in milliseconds; the file is written afresh before each.
double speichern(const QString& pfad, const QByteArray& inhalt, int laeufe)
{
    platform::FileProfileStore store;
    const auto entries = einstellungen();
    std::vector<double> ms;
    for (int i = 0; i < laeufe; ++i) {
        QFile f(pfad);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(inhalt);
        f.close();
        QElapsedTimer t;
        t.start();
        const auto result = store.writeStrings(pfad, entries);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!result.ok)
            std::fprintf(stderr, "%s\n", qPrintable(result.error));
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Median of the 19 writes into a parsed document alone, in microseconds.
double einfuegen(const QByteArray& inhalt, int laeufe)
{
    const platform::ProfileDocument geparst = platform::ProfileDocument::parse(inhalt);
    const auto entries = einstellungen();
    std::vector<double> us;
    for (int i = 0; i < laeufe; ++i) {
        platform::ProfileDocument doc = geparst;
        QElapsedTimer t;
        t.start();
        doc.setValues(entries);
        us.push_back(double(t.nsecsElapsed()) / 1e3);
    }
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pfad = dir.filePath("ZEB_LOHA.INI");
    std::printf("%8s  %26s  %26s  %10s  %22s\n", "lines", "save, 19 keys new (ms)", "save, 19 keys there (ms)", "ratio",
                "19 inserts alone (us)");
    for (const int zeilen : {1000, 10000, 100000}) {
        const double neu = speichern(pfad, grosseDatei(zeilen, false), 15);
        const double da = speichern(pfad, grosseDatei(zeilen, true), 15);
        const double nurEinfuegen = einfuegen(grosseDatei(zeilen, false), 15);
        std::printf("%8d  %26.2f  %26.2f  %10.2f  %22.1f\n", zeilen, neu, da, neu / da, nurEinfuegen);
    }
    return 0;
}
