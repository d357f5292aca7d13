#include "befehle.h"

namespace installer {

// The command group registers its handlers and texts here.
void registriereSystembefehle(Befehlstabelle&, Texttabelle&)
{
}

} // namespace installer
