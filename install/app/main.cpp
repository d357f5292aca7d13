// install: the installer's program file. --batch runs the script without a
// display, otherwise the dialog runs it from the module beside this file;
// everything else lives in the libraries.
#include "install/batch/batchlauf.h"
#include "install/dialogmodul/dialogmodul.h"
#include "install/sitzungsmodul/sitzungsmodul.h"

#include "platform/programdir.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <dlfcn.h>

namespace {

// Loads a module of ours by absolute path from the program's own folder only
// (no search path, no bare name) and finds its entry; on failure says why on
// stderr, in both languages, and returns nullptr.
void* ladeEinstieg(const char* datei, const char* einstieg, const char* wasDe, const char* wasEn)
{
    const QByteArray pfad = (platform::programDirectory() + u'/' + QLatin1StringView(datei)).toLocal8Bit();
    void* modul = ::dlopen(pfad.constData(), RTLD_NOW | RTLD_LOCAL);
    void* funktion = modul ? ::dlsym(modul, einstieg) : nullptr;
    if (!funktion) {
        const char* grund = ::dlerror();
        std::fprintf(stderr,
                     "install: %s fehlt oder ist unbrauchbar: %s\n"
                     "install: %s is missing or unusable: %s\n"
                     "         (%s)\n",
                     wasDe, pfad.constData(), wasEn, pfad.constData(), grund ? grund : "?");
    }
    return funktion;
}

// Hands the command line to the dialog module.
int starteDialog(int argc, char** argv)
{
    auto einstieg = reinterpret_cast<DialogEinstieg>(
        ladeEinstieg(kDialogmodulDatei, kDialogmodulEinstieg, "Der Installationsdialog", "the installation dialog"));
    if (!einstieg) {
        std::fprintf(stderr, "       install --batch [--medium DIR] [--dest 'C:\\ZEB\\'] ... needs no dialog\n");
        return 2;
    }
    return einstieg(argc, argv);
}

// The session end of a batch run, loaded only when a script asks for it.
bool beendeSitzung(int code)
{
    auto einstieg = reinterpret_cast<SitzungsEinstieg>(ladeEinstieg(
        kSitzungsmodulDatei, kSitzungsmodulEinstieg, "Das Modul für das Sitzungsende", "the session end module"));
    return einstieg && einstieg(code) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente.append(QString::fromLocal8Bit(argv[i]));
    if (argumente.contains(QStringLiteral("--batch"))) {
        QCoreApplication app(argc, argv);
        return installer::batch::fuehreAus(argumente, platform::programDirectory(), beendeSitzung);
    }

    // Without any display Qt would abort; say what to do instead.
    const bool anzeigeGegeben =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || argumente.contains(QStringLiteral("-display")) ||
        argumente.contains(QStringLiteral("-platform"));
    if (!anzeigeGegeben) {
        std::fprintf(stderr, "install: no display for the installation dialog; without one use\n"
                             "       install --batch [--medium DIR] [--dest 'C:\\ZEB\\'] ...\n");
        return 2;
    }
    return starteDialog(argc, argv);
}
