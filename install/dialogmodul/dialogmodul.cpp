/*
 * Holds the entry point of the dialog module: it starts Qt, sets up the installer's environment
 * with the program's directory as medium, and hands that environment to the dialog, whose result
 * becomes the exit status.
 */
#include "install/dialogmodul/dialogmodul.h"

#include "install/gui/installationssteuerung.h"
#include "install/lauf/einrichtung.h"
#include "install/system/dienste.h"

#include "platform/programdir.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

extern "C" __attribute__((visibility("default"))) int zeb_install_dialog(int argc, char** argv)
{
    // QApplication keeps a reference to argc for its whole life.
    int anzahl = argc;
    QApplication app(anzahl, argv);
    // QApplication has taken its own options (-display, -platform ...);
    // the dialog takes none.
    const QStringList rest = QCoreApplication::arguments().mid(1);
    // A leftover argument ends the start with status 2, before the setup; a failed setup gives 1.
    if (!rest.isEmpty()) {
        std::fprintf(stderr,
                     "install: unknown argument %s\n"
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
    // The environment carries only the address of this local, so it must live until
    // fuehreDialogAus has returned.
    installer::system::Desktopdienste systemdienste;
    einrichtung.umgebung.system = &systemdienste;
    return installer::fuehreDialogAus(std::move(einrichtung.umgebung));
}
