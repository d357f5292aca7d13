// ZEB_LOHA: wires the layers together; everything else lives in them.
#include "app/programm.h"

int main(int argc, char** argv)
{
    return runZebLoha(argc, argv);
}
