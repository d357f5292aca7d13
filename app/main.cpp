// ZEB_LOHA: wires the layers together; everything else lives in them.
#include "dialogs/programm.h"

int main(int argc, char** argv)
{
    return runZebLoha(argc, argv);
}
