// install: the installer's program file. --batch runs the script without a
// display, otherwise the dialog runs it from the module beside this file;
// everything else lives in the libraries.
#include "install/batch/batchlauf.h"
#include "install/dialogmodul/dialogmodul.h"

#include "platform/programdir.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <dlfcn.h>

namespace {

// Loads the dialog by absolute path from the program's own folder only (no
// search path, no bare name) and hands it the command line.
int starteDialog(int argc, char** argv)
{
    const QByteArray pfad = (platform::programDirectory() + u'/' + QLatin1StringView(kDialogmodulDatei)).toLocal8Bit();
    void* modul = ::dlopen(pfad.constData(), RTLD_NOW | RTLD_LOCAL);
    auto einstieg = modul ? reinterpret_cast<DialogEinstieg>(::dlsym(modul, kDialogmodulEinstieg)) : nullptr;
    if (!einstieg) {
        const char* grund = ::dlerror();
        std::fprintf(stderr,
                     "install: Der Installationsdialog fehlt oder ist unbrauchbar: %s\n"
                     "install: the installation dialog is missing or unusable: %s\n"
                     "         (%s)\n"
                     "       install --batch [--medium DIR] [--dest 'C:\\ZEB\\'] ... needs no dialog\n",
                     pfad.constData(), pfad.constData(), grund ? grund : "?");
        return 2;
    }
    return einstieg(argc, argv);
}

} // namespace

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
    return starteDialog(argc, argv);
}
