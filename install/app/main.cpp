// install: the installer's program file. --batch runs the script without a
// display, otherwise the dialog runs it; everything else lives in the
// libraries.
#include "install/batch/batchlauf.h"
#include "install/einrichtung.h"
#include "install/gui/installationssteuerung.h"
#include "install/system/dienste.h"

#include "platform/programdir.h"

#include <QApplication>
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

    // Without any display Qt would abort; say what to do instead.
    const bool anzeigeGegeben = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                                || argumente.contains(QStringLiteral("-display"))
                                || argumente.contains(QStringLiteral("-platform"));
    if (!anzeigeGegeben) {
        std::fprintf(stderr, "install: no display for the installation dialog; without one use\n"
                             "       install --batch [--medium DIR] [--dest 'C:\\ZEB\\'] ...\n");
        return 2;
    }

    QApplication app(argc, argv);
    // QApplication has taken its own options (-display, -platform ...);
    // the dialog takes none.
    const QStringList rest = QCoreApplication::arguments().mid(1);
    if (!rest.isEmpty()) {
        std::fprintf(stderr, "install: unknown argument %s\n"
                             "usage: install            (the installation dialog)\n"
                             "       install --batch ...\n",
                     rest.first().toLocal8Bit().constData());
        return 2;
    }
    installer::Startvorgaben vorgaben;
    vorgaben.medium = platform::programDirectory();
    installer::Einrichtung einrichtung = installer::richteEin(vorgaben);
    if (!einrichtung.ok()) {
        std::fprintf(stderr, "install: %s\n", einrichtung.fehler.toLocal8Bit().constData());
        return 1;
    }
    installer::system::Desktopdienste systemdienste;
    einrichtung.umgebung.system = &systemdienste;
    return installer::fuehreDialogAus(std::move(einrichtung.umgebung));
}
