// install: the installer's program file. --batch runs the script without a
// display; everything else lives in the libraries.
#include "install/batch/batchlauf.h"

#include "platform/programdir.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente.append(QString::fromLocal8Bit(argv[i]));
    if (argumente.contains(QStringLiteral("--batch"))) {
        QCoreApplication app(argc, argv);
        return installer::batch::fuehreAus(argumente, platform::programDirectory());
    }
    std::fprintf(stderr, "install: the dialog is not part of this build; use --batch\n");
    return 2;
}
