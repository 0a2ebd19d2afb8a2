#include "TestWiring.h"

void installTestWiring() {}
