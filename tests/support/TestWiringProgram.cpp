#include "TestWiring.h"

#include "program/ProgramWiring.h"

void installTestWiring()
{
    ProgramWiring::install();
}
