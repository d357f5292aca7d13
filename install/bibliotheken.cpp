#include "befehle.h"

namespace installer {

// The command group registers its handlers and texts here.
void registriereBibliotheksbefehle(Befehlstabelle&, Texttabelle&)
{
}

} // namespace installer
