// Writes the exercise frames <name>1.bmp .. <name>n.bmp as 24-bit BMP files
// into a folder, and with --kontaktboegen a PNG per exercise with all its
// frames side by side, to be looked at. Usage:
//   uebungsbilder <folder> [--kontaktboegen <folder>]

#include "uebungen.h"

#include <QDir>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

namespace {

bool ordnerAnlegen(const QString& ordner)
{
    if (QDir().mkpath(ordner))
        return true;
    std::fprintf(stderr, "Ordner %s lässt sich nicht anlegen\n", qPrintable(ordner));
    return false;
}

bool speichere(const QImage& bild, const QString& datei, const char* format)
{
    if (bild.save(datei, format))
        return true;
    std::fprintf(stderr, "%s lässt sich nicht schreiben\n", qPrintable(datei));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool mitBoegen = args.size() == 3 && args.at(1) == QLatin1String("--kontaktboegen");
    if (args.size() != 1 && !mitBoegen) {
        std::fprintf(stderr, "Aufruf: uebungsbilder <Ordner> [--kontaktboegen <Ordner>]\n");
        return 2;
    }
    const QString ordner = args.at(0);
    if (!ordnerAnlegen(ordner) || (mitBoegen && !ordnerAnlegen(args.at(2))))
        return 1;
    for (const uebungsbilder::Uebung& u : uebungsbilder::uebungen()) {
        for (int i = 0; i < u.bilder; ++i) {
            const QString datei = ordner + QStringLiteral("/%1%2.bmp").arg(QLatin1String(u.name)).arg(i + 1);
            if (!speichere(uebungsbilder::zeichneBild(u, i).convertToFormat(QImage::Format_RGB888), datei, "BMP"))
                return 1;
        }
        if (mitBoegen && !speichere(uebungsbilder::kontaktbogen(u),
                                    args.at(2) + QStringLiteral("/%1.png").arg(QLatin1String(u.name)), "PNG"))
            return 1;
    }
    return 0;
}
