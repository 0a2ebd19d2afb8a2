#include "Install.h"

void installTracking() {}
